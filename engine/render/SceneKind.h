// What a component is to the 3D draw list, found once per component so the per-frame walk never casts.
#pragma once

#include <cstdint>

namespace pr {

class Component;

enum class SceneKind : std::uint8_t {
    Other = 1,
    DrawPose,
    MeshRenderer,
    ParticleObject,
    BlobShadow,
    Camera,
    Light,
    Skybox,
    Fog
};

// The kind of C, cached on the component after the first call.
SceneKind sceneKindOf(const Component& c);

}  // namespace pr
