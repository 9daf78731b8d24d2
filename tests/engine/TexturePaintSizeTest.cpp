// Drawn pictures are painted at the size the UI shows them: smaller when shown smaller, larger when the screen grows,
// never above their declared size, and kept apart by size in the sprite cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/render/UiAtlasPacker.h"
#include "engine/scene/AssetStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

namespace {

namespace fs = std::filesystem;

// A WIDTH x HEIGHT drawing of one disc in the middle, a third of the shorter side across; FILE names it for the cache.
std::shared_ptr<Texture> drawing(int width, int height, const fs::path& file = {}) {
    const float r = static_cast<float>(std::min(width, height)) / 3.0f;
    const nlohmann::json j = {
        {"width", width},
        {"height", height},
        {"shapes", {{{"shape", "circle"}, {"center", {width / 2.0f, height / 2.0f}}, {"radius", r}}}}};
    if (!file.empty()) std::ofstream(file) << j.dump();
    AssetSource src{"Drawing", file, "textures/Drawing.json", &j};
    return Texture::load(src);
}

// Alpha at (X, Y) of TEX's pixels.
int alphaAt(const Texture& tex, int x, int y) {
    return tex.pixels()[(static_cast<std::size_t>(y) * tex.paintWidth() + x) * 4 + 3];
}

}  // namespace

TEST(TexturePaintSizeTest, ADrawingIsPaintedAtTheLargestSizeItIsShownAtRoundedUpAndNeverAboveItsOwn) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::pair<float, float>> shown;
        int paintWidth, paintHeight;
    };
    const Case cases[] = {
        {"never shown: its own size", 512, 512, {}, 512, 512},
        {"shown at its own size", 512, 512, {{512, 512}}, 512, 512},
        {"shown smaller: painted smaller, a step up", 512, 512, {{160, 160}}, 192, 192},
        {"shown on a step: that step", 512, 512, {{128, 128}}, 128, 128},
        {"a hair over a step from layout rounding: that step", 512, 512, {{128.0001f, 128}}, 128, 128},
        {"shown at two sizes: the larger", 512, 512, {{100, 100}, {230, 230}}, 256, 256},
        {"the larger first: it stays", 512, 512, {{230, 230}, {100, 100}}, 256, 256},
        {"shown larger than its own: its own", 512, 512, {{2000, 1200}}, 512, 512},
        {"stretched: the side that needs more", 480, 360, {{120, 300}}, 420, 315},
        {"tiny: at least one step", 64, 64, {{1, 1}}, 8, 8},
        {"an empty box changes nothing", 512, 512, {{0, 0}}, 512, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = drawing(c.width, c.height);
        for (const auto& [w, h] : c.shown) t->showAt(w, h);
        EXPECT_EQ(t->paintWidth(), c.paintWidth);
        EXPECT_EQ(t->paintHeight(), c.paintHeight);
        EXPECT_EQ(t->width, c.width) << "the declared size stays";
        EXPECT_EQ(t->pixels().size(), static_cast<std::size_t>(c.paintWidth) * c.paintHeight * 4);
    }
}

TEST(TexturePaintSizeTest, WhenTheScreenGrowsThePictureIsPaintedAgainLargerAndKeepsItsShape) {
    auto t = drawing(512, 512);
    t->showAt(128, 128);
    ASSERT_EQ(t->pixels().size(), 128u * 128 * 4);
    // The disc (radius a third of the side) at the painted size: inside and outside its edge.
    EXPECT_EQ(alphaAt(*t, 64, 64), 255);
    EXPECT_EQ(alphaAt(*t, 64 + 40, 64), 255);
    EXPECT_EQ(alphaAt(*t, 64 + 46, 64), 0);
    const std::uint64_t before = t->revision();
    t->showAt(128, 128);
    EXPECT_EQ(t->revision(), before) << "the same size paints nothing again";
    EXPECT_TRUE(t->pixelsMade());

    t->showAt(300, 300);
    EXPECT_NE(t->revision(), before) << "the GPU copies must go";
    EXPECT_FALSE(t->pixelsMade());
    EXPECT_EQ(t->paintWidth(), 320);
    ASSERT_EQ(t->pixels().size(), 320u * 320 * 4);
    EXPECT_EQ(alphaAt(*t, 160 + 100, 160), 255);
    EXPECT_EQ(alphaAt(*t, 160 + 115, 160), 0);

    // Painted in bands, at the new size, the same pixels.
    auto banded = drawing(512, 512);
    banded->showAt(300, 300);
    while (!banded->paintSome([] { return false; })) {
    }
    EXPECT_EQ(banded->pixels(), t->pixels());
}

TEST(TexturePaintSizeTest, TheSpriteCacheKeepsEachPaintedSizeApart) {
    const fs::path dir = fs::temp_directory_path() / ("pr-paint-size-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::uint64_t key = SpriteCache::keyOf(dir / "Missing.json", 512, 512) + 7;
    EXPECT_EQ(SpriteCache::keyAt(key, 512, 512, 512, 512), key) << "the declared size keeps the old key";
    EXPECT_NE(SpriteCache::keyAt(key, 512, 512, 128, 128), key);
    EXPECT_NE(SpriteCache::keyAt(key, 512, 512, 128, 128), SpriteCache::keyAt(key, 512, 512, 256, 256));
    EXPECT_EQ(SpriteCache::keyAt(0, 512, 512, 128, 128), 0u);

    SpriteCache::setFolder(dir / "cache");
    auto small = drawing(512, 512, dir / "Drawing.json");
    small->showAt(128, 128);
    const std::vector<std::uint8_t> smallPixels = small->pixels();
    // The same drawing shown larger elsewhere is not handed the small picture, and the small one comes back whole.
    auto large = drawing(512, 512, dir / "Drawing.json");
    large->showAt(512, 512);
    EXPECT_EQ(large->pixels().size(), 512u * 512 * 4);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "cache"), fs::directory_iterator{}), 2);
    auto again = drawing(512, 512, dir / "Drawing.json");
    again->showAt(128, 128);
    EXPECT_EQ(again->pixels(), smallPixels);
    SpriteCache::setFolder({});
    fs::remove_all(dir);
}

TEST(TexturePaintSizeTest, TheAtlasPacksAPictureAtItsPaintedSize) {
    // As large as the menu backdrop: too large for the atlas at its own size, not when shown at half of it.
    auto t = drawing(1024, 576);
    UiAtlasPacker packer;
    std::vector<std::pair<int, int>> uploads;
    packer.onUpload = [&](const std::vector<std::uint8_t>&, int, int, int w, int h) { uploads.emplace_back(w, h); };
    UiAtlasPacker::Place p;
    packer.beginFrame({t.get()});
    EXPECT_FALSE(packer.place(*t, p));
    t->showAt(512, 288);
    packer.beginFrame({t.get()});
    EXPECT_TRUE(packer.place(*t, p));
    EXPECT_EQ(uploads, (std::vector<std::pair<int, int>>{{512, 288}}));
}

class TexturePaintSizeWalkTest : public EngineFixture {};

TEST_F(TexturePaintSizeWalkTest, TheUiWalkPaintsAPictureAtItsLargestShownSizeAndLargerWhenTheScreenGrows) {
    SceneObject* c = eng().world().createObject("C");
    Canvas* cv = c->addComponent<Canvas>();
    cv->referenceWidth = 1920;
    cv->referenceHeight = 1080;
    auto t = drawing(512, 512);
    // Shown by an image and, larger, by a raw image: the larger counts.
    SceneObject* small = eng().world().createObject("Small", c);
    small->addComponent<UIRect>()->size = {150, 150, 0};
    small->addComponent<Image>()->sprite = t;
    SceneObject* large = eng().world().createObject("Large", c);
    large->addComponent<UIRect>()->size = {300, 300, 0};
    large->addComponent<RawImage>()->texture = t;
    UiDrawList list;
    const struct {
        int width, height, paint;
    } screens[] = {
        // 300 at 2/3 is 200 pixels: four eighths of 512.
        {1280, 720, 256},
        // Upright the canvas keeps its scale: nothing new.
        {720, 1280, 256},
        {1920, 1080, 320},
        {3840, 2160, 512},
        // Back to a small screen: the larger picture stays.
        {1280, 720, 512},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        eng().setScreenSize(s.width, s.height);
        list.build(eng().input(), eng().world(), eng().overlay(), static_cast<float>(s.width),
                   static_cast<float>(s.height));
        ASSERT_EQ(list.quads().size(), 2u);
        EXPECT_EQ(t->paintWidth(), s.paint);
        EXPECT_EQ(t->paintHeight(), s.paint);
    }
}

}  // namespace pr::test
