// The colour-vision check: the simulations, the contrast ratio and finding a sign's pixels on a small picture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tools/colourvision/ColourVision.h"
#include "tools/colourvision/SignPixels.h"
#include "tools/colourvision/StandOut.h"

namespace pr::test {

TEST(ColourVisionTest, GreysLookTheSameToEveryoneAndCodesSurviveTheRoundTrip) {
    // Equal channels must come back equal and just as bright, within 0.002 each, for every kind of
    // vision. A simulation that tinted or dimmed greys would skew the contrasts measured from it.
    for (ColourVision::Kind kind : ColourVision::kAll) {
        SCOPED_TRACE(ColourVision::name(kind));
        for (double grey : {0.0, 0.2, 1.0}) {
            const ColourVision::Rgb seen = ColourVision::simulate(ColourVision::Rgb{grey, grey, grey}, kind);
            for (double c : seen) EXPECT_NEAR(c, grey, 2e-3);
        }
    }
    // The round trip has to land on the exact whole code: a result a hair under 128 that was cut
    // off instead of rounded would come back as 127.
    for (int code : {0, 1, 10, 128, 200, 255})
        EXPECT_EQ(ColourVision::toCode(ColourVision::toLinear(static_cast<std::uint8_t>(code))), code);
}

TEST(ColourVisionTest, RedAndGreenMeetForTheRedGreenBlindButNotForOthers) {
    struct Case {
        ColourVision::Kind kind;
        bool alike;
    };
    const Case cases[] = {{ColourVision::Kind::normal, false},
                          {ColourVision::Kind::protanopia, true},
                          {ColourVision::Kind::deuteranopia, true},
                          {ColourVision::Kind::tritanopia, false}};
    // A red and a green of equal luminance for normal vision.
    const ColourVision::Rgb red{0.6, 0.05, 0.05}, green{0.05, 0.2, 0.05};
    // The gap compares red minus green in both colours. Before any simulation it is 0.55 for the
    // red and -0.15 for the green, 0.70 apart. Under 0.1 the two count as alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(ColourVision::name(c.kind));
        const ColourVision::Rgb a = ColourVision::simulate(red, c.kind), b = ColourVision::simulate(green, c.kind);
        const double hueGap = std::abs((a[0] - a[1]) - (b[0] - b[1]));
        EXPECT_EQ(hueGap < 0.1, c.alike) << hueGap;
    }
}

TEST(ColourVisionTest, ContrastRatioRunsFromOneToTwentyOne) {
    // The ratio is (lighter + 0.05) / (darker + 0.05), so white on black gives 1.05 / 0.05 = 21.
    // Swapping the arguments must not turn it into 1 / 21.
    EXPECT_NEAR(ColourVision::contrast(1.0, 0.0), 21.0, 1e-9);
    EXPECT_NEAR(ColourVision::contrast(0.0, 1.0), 21.0, 1e-9);
    EXPECT_NEAR(ColourVision::contrast(0.3, 0.3), 1.0, 1e-9);
}

TEST(ColourVisionTest, ASignIsWhatChangesWhenItIsHiddenAndWhatChangesEitherWayIsNeither) {
    // Four pixels: background, the target sign, the forbidden sign, a spark that flickers between pictures.
    auto picture = [](const std::array<std::uint8_t, 12>& rgb) {
        Image8 im;
        im.width = 4;
        im.height = 1;
        // Fills alpha as well as colour with 255. The loop below writes three channels of each
        // pixel and leaves the fourth opaque.
        im.rgba.assign(16, 255);
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t c = 0; c < 3; ++c) im.rgba[i * 4 + c] = rgb[i * 3 + c];
        return im;
    };
    const Image8 all = picture({50, 50, 50, 255, 220, 60, 160, 10, 10, 255, 255, 255});
    const Image8 targets = picture({50, 50, 50, 255, 220, 60, 52, 50, 50, 90, 90, 90});
    const Image8 forbidden = picture({50, 50, 50, 54, 52, 50, 160, 10, 10, 80, 80, 80});
    // The pairing is crossed: the target sign is what differs from the picture showing only the
    // forbidden sign, and the other way round. The spark goes from 255 to 80 in one and to 90 in
    // the other, so both masks mark it at first.
    std::vector<bool> t = SignPixels::differing(all, forbidden), f = SignPixels::differing(all, targets);
    // Clears in both masks what both have marked, here the spark at index 3, leaving one pixel to
    // each sign.
    SignPixels::dropShared(t, f);
    EXPECT_EQ(t, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(f, (std::vector<bool>{false, false, true, false}));
    // Only pixel 1, coded 255, 220, 60, is in the mask, so the mean is that pixel in linear light,
    // with red at 1.0. Averaging the codes or the whole picture would miss it.
    const ColourVision::Rgb mean = SignPixels::meanSeen(all, t, ColourVision::Kind::normal);
    EXPECT_NEAR(mean[0], 1.0, 1e-9);
    EXPECT_NEAR(mean[1], ColourVision::toLinear(220), 1e-9);
}

TEST(ColourVisionTest, AShapeIsMeasuredByTheMedianOfItsPixelsAgainstTheSamePixelsBehindIt) {
    auto picture = [](const std::vector<std::uint8_t>& greys) {
        Image8 im;
        im.width = static_cast<int>(greys.size());
        im.height = 1;
        im.rgba.assign(greys.size() * 4, 255);
        for (std::size_t i = 0; i < greys.size(); ++i)
            for (std::size_t c = 0; c < 3; ++c) im.rgba[i * 4 + c] = greys[i];
        return im;
    };
    // The same row of greys with the shape and without it, then the linear brightness expected of
    // each.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> with, without;
        double shape, behind;
    };
    // The first pixel is never covered; one bright glint on the shape and one dark patch behind it sway nothing.
    const Case cases[] = {
        {"dark on light",
         {200, 20, 20, 20, 250},
         {200, 180, 180, 90, 180},
         ColourVision::toLinear(20),
         ColourVision::toLinear(180)},
        {"alike", {200, 70, 70, 70, 250}, {200, 50, 90, 55, 0}, ColourVision::toLinear(70), ColourVision::toLinear(55)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only pixels that differ between the pictures count, four of the five in both rows. In
        // the second row the grey behind sorts to 0, 50, 55, 90 and the expected median is 55, the
        // upper of the two middle values, not their average. Its smallest change, 70 against 55,
        // must still count as covered.
        const StandOut::Result r = StandOut::measure(picture(c.with), picture(c.without));
        EXPECT_EQ(r.pixels, 4u);
        EXPECT_NEAR(r.shape, c.shape, 1e-9);
        EXPECT_NEAR(r.behind, c.behind, 1e-9);
        EXPECT_NEAR(r.contrast, ColourVision::contrast(c.shape, c.behind), 1e-9);
    }
    // Nothing changes: no shape found.
    EXPECT_EQ(StandOut::measure(picture({9, 9}), picture({9, 9})).pixels, 0u);
}

}  // namespace pr::test
