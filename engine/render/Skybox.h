// Replaces the scene's sky while its object is active: a place in the scene (a night road, a tunnel) can have its
// own sky without touching the scene's setting.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/render/Material.h"

namespace pr {

class Skybox : public Component {
public:
    std::shared_ptr<Material> material;
};

}  // namespace pr
