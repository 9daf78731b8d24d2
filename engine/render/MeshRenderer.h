// Draws a mesh with a material at its object's transform; the headless backend keeps it as data.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/shared/Mesh.h"

namespace pr {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // Shared with every renderer using the same material asset.
    std::shared_ptr<Material> material;
};

}  // namespace pr
