// A texture or sprite image; the headless backend keeps its size and source, the window front end its pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"

namespace pr {

struct AssetSource;

class Texture : public Asset {
public:
    static constexpr const char* kKind = "texture";
    const char* kind() const override { return kKind; }

    int width = 0;
    int height = 0;
    std::string file;  // source image, empty for textures made at run time

    // Reads the size of a .png from its header, or from a .json {"width", "height"}. Throws ContentError.
    static std::shared_ptr<Texture> load(const AssetSource& src);
};

}  // namespace pr
