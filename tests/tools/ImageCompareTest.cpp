// Screenshot checks: blank frames are caught, small edge changes pass, a moved object does not.
#include <gtest/gtest.h>

#include "tools/screenshots/ImageCompare.h"

namespace pr::test {
namespace {

Image8 picture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image8 img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (std::size_t p = 0; p < img.rgba.size(); p += 4) {
        img.rgba[p] = r, img.rgba[p + 1] = g, img.rgba[p + 2] = b, img.rgba[p + 3] = 255;
    }
    return img;
}

void paint(Image8& img, int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            p[0] = r, p[1] = g, p[2] = b;
        }
}

// A gradient with a few boxes: as many colours as a rendered frame has.
Image8 scene(int boxX = 40) {
    Image8 img = picture(128, 96, 0, 0, 0);
    for (int y = 0; y < 96; ++y)
        paint(img, 0, y, 128, y + 1, static_cast<std::uint8_t>(40 + 2 * y), 120, static_cast<std::uint8_t>(250 - y));
    paint(img, boxX, 50, boxX + 20, 70, 220, 40, 40);
    paint(img, 90, 20, 110, 30, 40, 220, 40);
    return img;
}

TEST(ImageCompareTest, BlankFramesAreCaught) {
    EXPECT_NE(ImageCompare::blankReason(picture(64, 64, 0, 0, 0)).find("black"), std::string::npos);
    EXPECT_NE(ImageCompare::blankReason(picture(64, 64, 90, 120, 200)).find("flat"), std::string::npos);
    Image8 two = picture(64, 64, 90, 120, 200);
    paint(two, 0, 0, 32, 64, 10, 10, 10);
    EXPECT_NE(ImageCompare::blankReason(two).find("colours"), std::string::npos);
    EXPECT_NE(ImageCompare::blankReason(Image8{}).find("empty"), std::string::npos);
    EXPECT_EQ(ImageCompare::blankReason(scene()), "");
}

TEST(ImageCompareTest, SmallChangesPassAndMovedThingsDoNot) {
    Image8 ref = scene();
    EXPECT_TRUE(ImageCompare::compare(ref, ref).same);
    // A box edge one pixel over, as a different rasteriser might put it.
    Image8 nudged = ref;
    paint(nudged, 60, 50, 61, 70, 220, 40, 40);
    EXPECT_TRUE(ImageCompare::compare(nudged, ref).same);
    CompareResult moved = ImageCompare::compare(scene(10), ref);
    EXPECT_FALSE(moved.same);
    EXPECT_FALSE(moved.why.empty());
    EXPECT_FALSE(ImageCompare::compare(picture(10, 10, 0, 0, 0), ref).same);
}

}  // namespace
}  // namespace pr::test
