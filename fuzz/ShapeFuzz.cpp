// Feeds the texture reader any text as a shape file; every shape it takes is painted on a small picture.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/SpriteRaster.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/JsonFile.h"
#include "engine/shared/AssetJson.h"

namespace {
// Painting is checked on a corner this big: a full 1024-pixel side would leave little time for the reading.
constexpr int kPaintSide = 48;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const nlohmann::json doc = pr::parseJsonText(text, "textures/Fuzz.json");
        const pr::AssetSource src{"textures/Fuzz", "textures/Fuzz.json", "textures/Fuzz.json", &doc};
        const auto texture = pr::Texture::load(src);
        const auto* shapes = doc.find("shapes") == doc.end() ? nullptr : &doc["shapes"];
        if (!shapes) return 0;
        // Taken whole by the texture, so reading the shapes again cannot fail.
        const pr::AssetJson in(src);
        std::vector<pr::SpriteShape> read;
        for (std::size_t i = 0; i < shapes->size(); ++i)
            read.push_back(pr::SpriteShape::read(in, (*shapes)[i], "shapes[" + std::to_string(i) + "]"));
        const int w = std::min(texture->width, kPaintSide), h = std::min(texture->height, kPaintSide);
        const auto rgba = pr::SpriteRaster::paint(w, h, read);
        if (rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) std::abort();
    } catch (const pr::ContentError&) {
    }
    return 0;
}
