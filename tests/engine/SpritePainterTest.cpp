// Tests for painting a sprite in row bands: whatever the bands, the pixels are those of a picture painted in one go.
#include "engine/render/SpritePainter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/shared/AssetJson.h"

namespace pr {
namespace {

// Shapes across band edges: soft, erasing, estimated distances, and a picture whose edges bleed far.
constexpr const char* kShapes = R"([
    {"shape": "circle", "center": [40.5, 37], "radius": 29, "color": "#ff8800", "softness": 2},
    {"shape": "ellipse", "center": [70, 60], "radii": [30, 11], "color": [0, 0.5, 1, 0.7]},
    {"shape": "ring", "center": [50, 50], "radius": 40, "thickness": 7, "arc": [30, 250], "color": "#22cc44"},
    {"shape": "polygon", "points": [[5, 90], [60, 70], [95, 98]], "color": "#ffffff"},
    {"shape": "circle", "center": [40, 40], "radius": 9, "erase": true},
    {"shape": "line", "from": [0, 3], "to": [99, 52], "width": 3, "color": "#000000"}
])";

std::vector<SpriteShape> shapesOf(int width, int height) {
    const auto j = nlohmann::json::parse(R"({"width": )" + std::to_string(width) + R"(, "height": )" +
                                         std::to_string(height) + R"(, "shapes": )" + kShapes + "}");
    AssetJson in(AssetSource{"textures/Banded", "", "textures/Banded.json", &j});
    return SpriteShape::readAll(in, j["shapes"]);
}

TEST(SpritePainterTest, BandsOfAnySizeGiveThePictureOfOneGo) {
    const struct {
        int width, height, rows;
    } cases[] = {{100, 100, 1}, {100, 100, 3}, {100, 100, 8}, {100, 100, 37}, {100, 100, 100}, {67, 101, 5}};
    for (const auto& c : cases) {
        const std::vector<SpriteShape> shapes = shapesOf(c.width, c.height);
        const std::vector<std::uint8_t> whole = SpriteRaster::paint(c.width, c.height, shapes);
        SpritePainter painter(c.width, c.height, shapes);
        int steps = 1;
        while (!painter.step(c.rows)) ++steps;
        EXPECT_GE(steps, 6 * ((c.height + c.rows - 1) / c.rows)) << "every stage goes band by band";
        EXPECT_TRUE(painter.take() == whole) << c.width << " x " << c.height << " in bands of " << c.rows;
    }
}

}  // namespace
}  // namespace pr
