// The casts run once per component; the answer lives in the component's first kind slot.
#include "engine/render/SceneKind.h"

#include "engine/Component.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPose.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleObject.h"
#include "engine/render/Skybox.h"

namespace pr {

namespace {
// Sorts a component into the scene kind that tells the 3D walk how to treat it. sceneKindOf looks
// in the component's slot first and runs classify's chain of casts only when that slot is still
// zero, then stores the result there for later calls.
constexpr std::size_t kSceneReader = 0;

// The first cast that fits wins, so a type that matched two of these tests would get the earlier
// kind.
SceneKind classify(const Component& c) {
    if (dynamic_cast<const DrawPose*>(&c)) return SceneKind::DrawPose;
    if (dynamic_cast<const MeshRenderer*>(&c)) return SceneKind::MeshRenderer;
    if (dynamic_cast<const ParticleObject*>(&c)) return SceneKind::ParticleObject;
    if (dynamic_cast<const BlobShadow*>(&c)) return SceneKind::BlobShadow;
    if (dynamic_cast<const Camera*>(&c)) return SceneKind::Camera;
    if (dynamic_cast<const Light*>(&c)) return SceneKind::Light;
    if (dynamic_cast<const Skybox*>(&c)) return SceneKind::Skybox;
    if (dynamic_cast<const Fog*>(&c)) return SceneKind::Fog;
    return SceneKind::Other;
}
}  // namespace

SceneKind sceneKindOf(const Component& c) {
    // Zero can stand for "not classified yet" because the enum starts at Other = 1.
    if (std::uint8_t k = c.cachedKind(kSceneReader)) return static_cast<SceneKind>(k);
    const SceneKind k = classify(c);
    c.cacheKind(kSceneReader, static_cast<std::uint8_t>(k));
    return k;
}

}  // namespace pr
