// Screenshot files: written whole and opaque, or not at all.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "engine/render/PngFile.h"

namespace pr::test {

// Writes small RGBA pictures with PngFile::write, reads one back through stb_image, and checks
// that refused writes explain themselves and leave no partial file.
TEST(PngFileTest, WritesAnOpaquePictureThatReadsBack) {
    auto dir = std::filesystem::temp_directory_path() / "pr-png-test";
    std::filesystem::create_directories(dir);
    std::vector<std::uint8_t> rgba = {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255, 9, 9, 9, 1};
    std::string error;
    ASSERT_TRUE(PngFile::write(dir / "a.png", 2, 2, rgba, error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load((dir / "a.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[5], 255);
    // Alpha sits at bytes 3, 7, 11 and 15. The source holds 0, 128, 255 and 1 there, so 255
    // throughout shows it was replaced.
    for (int i = 3; i < 16; i += 4) EXPECT_EQ(px[i], 255);
    stbi_image_free(px);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png.part"));
    std::filesystem::remove_all(dir);
}

TEST(PngFileTest, RefusesMissingPixelsAndUnwritablePlaces) {
    std::string error;
    // A 4 by 4 picture needs 4 * 4 * 4 = 64 bytes, and only 8 are given.
    EXPECT_FALSE(PngFile::write("/tmp/pr-never.png", 4, 4, std::vector<std::uint8_t>(8), error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // Four bytes are right for one pixel, so only the folder can cause this refusal.
    EXPECT_FALSE(PngFile::write("/nonexistent-dir/x.png", 1, 1, std::vector<std::uint8_t>(4, 7), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-dir/x.png.part"));
}

}  // namespace pr::test
