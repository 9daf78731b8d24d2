// The engine's own component classes and asset kinds, registered by each module.
#pragma once

namespace pr {

class ClassRegistry;
class AssetStore;

void registerEngineClasses(ClassRegistry& r);
void registerEngineAssetKinds(AssetStore& a);

// Each module's share of the above.
void registerPhysicsClasses(ClassRegistry& r);
void registerRenderClasses(ClassRegistry& r);
void registerAudioClasses(ClassRegistry& r);
void registerUiClasses(ClassRegistry& r);
void registerRenderAssetKinds(AssetStore& a);
void registerAudioAssetKinds(AssetStore& a);

}  // namespace pr
