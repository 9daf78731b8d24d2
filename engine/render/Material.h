// A material: colour, texture, emission and named colour properties; shared by every renderer using it.
#pragma once

#include <cstdint>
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
    const std::map<std::string, Color>& colors() const { return colors_; }
    // Setting the colour a property already has changes nothing, so an animation standing still costs no redraw.
    void setColor(const std::string& property, const Color& c) {
        auto [it, added] = colors_.try_emplace(property, c);
        if (!added && it->second == c) return;
        it->second = c;
        ++colorsVersion_;
    }
    bool hasColor(const std::string& property) const { return colors_.count(property) != 0; }
    Color getColor(const std::string& property) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
    }
    // Counts the named colours' changes, so a reader can tell they stayed as they were without reading them.
    const std::uint64_t& colorsVersion() const { return colorsVersion_; }

    // Reads a .json material; its texture is loaded through ASSETS. Throws ContentError on bad content.
    static std::shared_ptr<Material> load(const AssetSource& src, AssetStore& assets);

private:
    std::map<std::string, Color> colors_;
    std::uint64_t colorsVersion_ = 0;
};

}  // namespace pr
