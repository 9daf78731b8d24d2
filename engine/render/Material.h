// A material: colour, texture, emission and named colour properties; shared by every renderer using it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/math/Color.h"

namespace pr {

class Texture;
class AssetStore;
struct AssetSource;

class Material : public Asset {
public:
    static constexpr const char* kKind = "material";
    const char* kind() const override { return kKind; }

    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> texture;
    Color emission{0, 0, 0, 1};
    // Extra colour properties by name, e.g. "_GlowColorMult".
    std::map<std::string, Color> colors;

    void setColor(const std::string& property, const Color& c) { colors[property] = c; }
    bool hasColor(const std::string& property) const { return colors.count(property) != 0; }
    Color getColor(const std::string& property) const {
        auto it = colors.find(property);
        return it == colors.end() ? Color{0, 0, 0, 0} : it->second;
    }

    // Reads a .json material; its texture is loaded through ASSETS. Throws ContentError on bad content.
    static std::shared_ptr<Material> load(const AssetSource& src, AssetStore& assets);
};

}  // namespace pr
