// Tests for texture pixels: PNGs decoded only when first asked for, bad images, and pixels set at run time.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/EngineClasses.h"
#include "engine/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/shared/DecodedImage.h"

namespace pr {
namespace {

namespace fs = std::filesystem;

using Pixels = std::vector<std::uint8_t>;

// An asset folder under the system temp folder, removed with the test; the log is kept off stderr meanwhile.
class TexturePixelsTest : public ::testing::Test {
protected:
    TexturePixelsTest() {
        fs::create_directories(root / "textures");
        registerEngineAssetKinds(store);
        Log::setEchoStderr(false);
    }
    ~TexturePixelsTest() override {
        Log::setEchoStderr(true);
        fs::remove_all(root);
    }

    // A 3 x 2 picture of one colour, but for a white top-left pixel.
    void writePng(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Pixels px(6 * 4, 255);
        for (std::size_t i = 4; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b;
        ASSERT_TRUE(stbi_write_png((root / name).c_str(), 3, 2, 4, px.data(), 3 * 4));
    }
    std::shared_ptr<Texture> load(const std::string& name) {
        return std::dynamic_pointer_cast<Texture>(store.load(Texture::kKind, name));
    }

    fs::path root = fs::temp_directory_path() / ("pr-pixels-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    AssetStore store{root};
};

TEST_F(TexturePixelsTest, APngIsDecodedOnTheFirstAskAndKept) {
    writePng("textures/Dot.png", 10, 20, 30);
    auto t = load("textures/Dot");
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    // Loading read only the header: the picture as it is when first asked for is the one drawn.
    writePng("textures/Dot.png", 200, 100, 50);
    const std::uint64_t revision = t->revision();
    const Pixels& px = t->pixels();
    ASSERT_EQ(px.size(), 3u * 2u * 4u);
    EXPECT_EQ(Pixels(px.begin(), px.begin() + 8), (Pixels{255, 255, 255, 255, 200, 100, 50, 255}));
    EXPECT_EQ(Pixels(px.end() - 4, px.end()), (Pixels{200, 100, 50, 255}));
    writePng("textures/Dot.png", 1, 2, 3);
    EXPECT_EQ(t->pixels()[4], 200);
    EXPECT_EQ(t->revision(), revision);
}

TEST_F(TexturePixelsTest, ABadImageShowsACheckerOfItsStatedSizeAndLogsOnce) {
    writePng("textures/Good.png", 0, 0, 0);
    std::ifstream in(root / "textures/Good.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A sound header with a 20 x 10 size, then a body cut short.
    std::string cut = bytes.substr(0, 33);
    cut[19] = 20, cut[23] = 10;
    std::ofstream(root / "textures/Cut.png", std::ios::binary) << cut << "garbage";
    auto t = load("textures/Cut");
    const std::size_t before = Log::capturedCount();
    const Pixels& px = t->pixels();
    ASSERT_EQ(px.size(), 20u * 10u * 4u);
    auto at = [&](int x, int y) { return Pixels(px.begin() + (y * 20 + x) * 4, px.begin() + (y * 20 + x) * 4 + 4); };
    EXPECT_EQ(at(0, 0), (Pixels{255, 0, 255, 255}));
    EXPECT_EQ(at(8, 0), (Pixels{0, 0, 0, 255}));
    EXPECT_EQ(at(8, 8), (Pixels{255, 0, 255, 255}));
    t->pixels();
    auto lines = Log::capturedSince(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("textures/Cut.png"), std::string::npos) << lines[0];
}

TEST_F(TexturePixelsTest, HugeImagesAreRefusedAtLoad) {
    // A header claiming 100000 x 4 pixels.
    std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x04", 24) + "rest";
    std::ofstream(root / "textures/Huge.png", std::ios::binary) << png;
    EXPECT_THROW(load("textures/Huge"), ContentError);
    std::ofstream(root / "textures/Wide.json") << R"({"width": 9000, "height": 4})";
    EXPECT_THROW(load("textures/Wide"), ContentError);
}

TEST_F(TexturePixelsTest, SetPixelsReplacesSizeAndPixelsAndMovesTheRevisionOn) {
    Texture t;
    t.width = 2;
    t.height = 1;
    // A run-time texture without pixels of its own is plain white, like a size-only texture file.
    EXPECT_EQ(t.pixels(), Pixels(8, 255));
    const std::uint64_t first = t.revision();
    t.setPixels(1, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_GT(t.revision(), first);
    EXPECT_EQ(t.width, 1);
    EXPECT_EQ(t.height, 2);
    EXPECT_EQ(t.pixels(), (Pixels{1, 2, 3, 4, 5, 6, 7, 8}));
    const std::uint64_t second = t.revision();
    t.setPixels(1, 1, {9, 9, 9, 9});
    EXPECT_GT(t.revision(), second);
    EXPECT_EQ(t.pixels(), Pixels(4, 9));

    // A texture read from a file takes run-time pixels the same way.
    std::ofstream(root / "textures/Plain.json") << R"({"width": 2, "height": 2})";
    auto plain = load("textures/Plain");
    EXPECT_EQ(plain->pixels(), Pixels(16, 255));
    const std::uint64_t loaded = plain->revision();
    plain->setPixels(1, 1, {0, 0, 0, 0});
    EXPECT_GT(plain->revision(), loaded);
    EXPECT_EQ(plain->pixels(), Pixels(4, 0));
}

TEST(TextureFromImageTest, APictureMovesInAndOneWithoutPixelsMakesNoTexture) {
    DecodedImage image{2, 1, Pixels{1, 2, 3, 4, 5, 6, 7, 8}};
    const std::uint8_t* data = image.rgba.data();
    std::shared_ptr<Texture> t = Texture::fromImage(std::move(image));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 2);
    EXPECT_EQ(t->height, 1);
    EXPECT_TRUE(t->pixelsMade());
    EXPECT_EQ(t->pixels().data(), data) << "moved, not copied";
    EXPECT_EQ(t->pixels(), (Pixels{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Texture::fromImage(DecodedImage{}), nullptr);
    EXPECT_EQ(Texture::fromImage(DecodedImage{2, 2, Pixels(12)}), nullptr);
}

}  // namespace
}  // namespace pr
