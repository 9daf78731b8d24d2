// Placeholder until the render module lands.
namespace pr {
class ClassRegistry;
class AssetStore;
void registerRenderClasses(ClassRegistry&) {}
void registerRenderAssetKinds(AssetStore&) {}
}  // namespace pr
