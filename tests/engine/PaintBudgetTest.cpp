// Tests for painting a scene's pictures within a share of each frame, on a clock that moves one millisecond each
// time it is read: the pictures arrive over several frames, none overruns, and they match pictures painted whole.
#include "engine/render/PaintBudget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"

namespace pr {
namespace {

std::shared_ptr<Texture> drawing(int width, int height, const std::string& shapes) {
    const auto j = nlohmann::json::parse(R"({"width": )" + std::to_string(width) + R"(, "height": )" +
                                         std::to_string(height) + R"(, "shapes": )" + shapes + "}");
    return Texture::load({"textures/Budget", "", "textures/Budget.json", &j});
}

TEST(PaintBudgetTest, AScenesPicturesArriveOverSeveralFramesWithinTheShareAndWhole) {
    constexpr double kShare = 6;
    double now = 0;
    PaintBudget budget(kShare, [&] { return now++; });
    const std::string ring = R"([{"shape": "ring", "center": [60, 50], "radius": 45, "thickness": 9},
                                  {"shape": "circle", "center": [60, 50], "radius": 20, "color": "#ff0000"}])";
    const std::string dot = R"([{"shape": "circle", "center": [8, 8], "radius": 6}])";
    std::vector<std::shared_ptr<Texture>> owned = {drawing(16, 16, dot), drawing(120, 100, ring), drawing(24, 16, dot),
                                                   std::make_shared<Texture>()};
    owned.back()->width = owned.back()->height = 4;
    std::vector<const Texture*> scene;
    for (const auto& t : owned) scene.push_back(t.get());

    int frames = 0;
    bool all = false;
    while (!all && frames < 1000) {
        const double start = now;
        all = budget.paint(scene);
        ++frames;
        // Each band reads the clock once, and the frame's start once more.
        EXPECT_LE(now - start, kShare + 2) << "frame " << frames;
        bool lacking = false;
        for (const auto& t : owned) lacking = lacking || !t->pixelsMade();
        EXPECT_EQ(lacking, !all) << "frame " << frames << ": told unfinished exactly while a picture lacks pixels";
    }
    ASSERT_TRUE(all);
    EXPECT_GT(frames, 5) << "the large picture is painted in bands over several frames";
    for (const auto& t : owned) EXPECT_TRUE(t->pixelsMade());
    EXPECT_TRUE(budget.paint(scene)) << "nothing is left to paint";
    // The same drawing painted whole, as a build with workers paints it.
    const auto whole = drawing(120, 100, ring);
    EXPECT_TRUE(owned[1]->pixels() == whole->pixels()) << "the banded picture is the one painted in one go";
}

}  // namespace
}  // namespace pr
