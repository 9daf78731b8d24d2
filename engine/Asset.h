// Base of shared content loaded from the assets folder: materials, meshes, textures, sounds, clips, templates.
#pragma once

#include <string>

namespace pr {

class Asset {
public:
    virtual ~Asset() = default;
    // The name a scene uses for it, e.g. "materials/Sky1".
    std::string name;
    virtual const char* kind() const = 0;
};

}  // namespace pr
