// Placeholder until the audio module lands.
namespace pr {
class ClassRegistry;
class AssetStore;
void registerAudioClasses(ClassRegistry&) {}
void registerAudioAssetKinds(AssetStore&) {}
}  // namespace pr
