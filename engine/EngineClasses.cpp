// One list of the engine's modules, so a new module is registered in exactly one place.
#include "engine/EngineClasses.h"

namespace pr {

void registerEngineClasses(ClassRegistry& r) {
    registerPhysicsClasses(r);
    registerRenderClasses(r);
    registerAudioClasses(r);
    registerUiClasses(r);
}

void registerEngineAssetKinds(AssetStore& a) {
    registerRenderAssetKinds(a);
    registerAudioAssetKinds(a);
}

}  // namespace pr
