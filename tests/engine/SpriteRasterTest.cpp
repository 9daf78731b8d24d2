// Tests for sprites drawn from shapes: pixels probed inside, outside and on the edge, and refused shape files.
#include "engine/render/SpriteRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/EngineClasses.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"

namespace pr {
namespace {

// A 64 x 64 texture file of SHAPES (a JSON list), read as the asset store would.
std::shared_ptr<Texture> sprite(const std::string& shapes, int size = 64) {
    const auto j = nlohmann::json::parse(R"({"width": )" + std::to_string(size) + R"(, "height": )" +
                                         std::to_string(size) + R"(, "shapes": )" + shapes + "}");
    // The parsed JSON is passed by address, so J has to stay alive until the load is done.
    return Texture::load({"textures/Test", "", "textures/Test.json", &j});
}

// What one pixel should hold; a channel of -1 is not checked.
struct Probe {
    // Counted from the top left corner with y growing downwards. A pixel is judged at its centre,
    // so pixel 41 stands for 41.5.
    int x, y;
    int r, g, b, a;
};

// Outside the 0 to 255 range of a channel, so it cannot be mistaken for a wanted value.
constexpr int kAny = -1;
// On the outline the pixel is half covered.
constexpr int kHalf = 128;

struct Case {
    const char* what;
    const char* shapes;
    std::vector<Probe> probes;
};

TEST(SpriteRasterTest, ShapesLandWhereTheFileSaysWithAntialiasedEdges) {
    // Coverage is half minus the distance of the pixel centre outside the outline, held between 0
    // and 1. Pixel 41 of the circle lies at 41.5, exactly 10 from the centre, and gets half. Pixel
    // 57 of the line lies 1.58 from the end point with a half width of 2, so it gets 0.92 of the
    // colour's alpha of 128, which is 118. The ring's thickness runs inwards, from 20 to 14.
    const Case cases[] = {
        {"circle",
         R"([{"shape": "circle", "center": [31.5, 31.5], "radius": 10, "color": "#ff0000"}])",
         {{31, 31, 255, 0, 0, 255},
          {41, 31, kAny, kAny, kAny, kHalf},
          {21, 31, kAny, kAny, kAny, kHalf},
          {31, 20, kAny, kAny, kAny, 0},
          {43, 31, kAny, kAny, kAny, 0},
          {39, 39, kAny, kAny, kAny, 0}}},
        {"rounded rectangle",
         R"([{"shape": "roundRect", "rect": [8, 8, 48, 32], "radius": 8, "color": [0, 1, 0]}])",
         {{30, 20, 0, 255, 0, 255},
          {8, 20, kAny, kAny, kAny, 255},
          {7, 20, kAny, kAny, kAny, 0},
          {30, 39, kAny, kAny, kAny, 255},
          {30, 40, kAny, kAny, kAny, 0},
          {8, 8, kAny, kAny, kAny, 0},
          {9, 9, kAny, kAny, kAny, 0},
          {12, 12, kAny, kAny, kAny, 255}}},
        {"ring",
         R"([{"shape": "ring", "center": [32, 32], "radius": 20, "thickness": 6}])",
         {{32, 32, kAny, kAny, kAny, 0},
          {48, 32, 255, 255, 255, 255},
          {15, 32, kAny, kAny, kAny, 255},
          {32, 56, kAny, kAny, kAny, 0},
          {32, 40, kAny, kAny, kAny, 0}}},
        {"ring arc, clockwise from the right, so the lower half",
         R"([{"shape": "ring", "center": [32, 32], "radius": 20, "thickness": 6, "arc": [0, 180]}])",
         {{32, 48, kAny, kAny, kAny, 255},
          {32, 15, kAny, kAny, kAny, 0},
          {48, 34, kAny, kAny, kAny, 255},
          {48, 26, kAny, kAny, kAny, 0}}},
        {"concave polygon",
         R"([{"shape": "polygon", "points": [[0, 0], [40, 0], [40, 20], [20, 20], [20, 40], [0, 40]]}])",
         {{10, 30, kAny, kAny, kAny, 255},
          {30, 10, kAny, kAny, kAny, 255},
          {30, 30, kAny, kAny, kAny, 0},
          {45, 5, kAny, kAny, kAny, 0},
          {39, 5, kAny, kAny, kAny, 255},
          {40, 5, kAny, kAny, kAny, 0}}},
        {"rounded polygon grows by its radius",
         R"([{"shape": "polygon", "points": [[20, 20], [44, 20], [44, 44], [20, 44]], "radius": 4}])",
         {{17, 30, kAny, kAny, kAny, 255}, {15, 30, kAny, kAny, kAny, 0}, {16, 16, kAny, kAny, kAny, 0}}},
        {"line",
         R"([{"shape": "line", "from": [8, 32], "to": [56, 32], "width": 4, "color": "#0000ff80"}])",
         {{32, 32, 0, 0, 255, 128},
          {32, 30, kAny, kAny, kAny, 128},
          {32, 34, kAny, kAny, kAny, 0},
          {5, 32, kAny, kAny, kAny, 0},
          {57, 32, kAny, kAny, kAny, 118},
          {58, 32, kAny, kAny, kAny, 0}}},
        {"ellipse",
         R"([{"shape": "ellipse", "center": [32, 32], "radii": [24, 8]}])",
         {{50, 32, kAny, kAny, kAny, 255}, {32, 50, kAny, kAny, kAny, 0}, {32, 37, kAny, kAny, kAny, 255}}},
        {"later shapes blend over earlier ones",
         R"([{"shape": "roundRect", "rect": [0, 0, 64, 64], "color": "#ff0000"},
             {"shape": "circle", "center": [32, 32], "radius": 8, "color": [0, 0, 1, 0.5]}])",
         {{32, 32, 128, 0, 127, 255}, {2, 2, 255, 0, 0, 255}}},
        {"an erasing shape cuts a hole",
         R"([{"shape": "roundRect", "rect": [0, 0, 64, 64]},
             {"shape": "circle", "center": [32, 32], "radius": 8, "erase": true}])",
         {{32, 32, kAny, kAny, kAny, 0}, {2, 2, 255, 255, 255, 255}}},
        {"transparent pixels take the colour nearby, so filtering keeps it",
         R"([{"shape": "circle", "center": [32, 32], "radius": 6, "color": "#ffcc00"}])",
         {{32, 40, 255, 204, 0, 0}, {1, 1, 255, 204, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = sprite(c.shapes);
        const auto& px = t->pixels();
        // An assertion that stops the test, because the probes below index straight into the
        // buffer: four bytes for each of 64 x 64 pixels.
        ASSERT_EQ(px.size(), 64u * 64u * 4u);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(testing::Message() << "pixel " << p.x << ", " << p.y);
            // Rows follow one another from the top, so pixel (41, 31) starts at byte (31 * 64 +
            // 41) * 4 = 8100, with its alpha three bytes further on.
            const std::uint8_t* got = &px[(std::size_t(p.y) * 64 + p.x) * 4];
            const int want[4] = {p.r, p.g, p.b, p.a};
            for (int k = 0; k < 4; ++k) {
                if (want[k] == kAny) continue;
                // A margin of 2 allows for rounding, such as a half that comes out as 127 or 128,
                // and is still far too small to let a shape shifted by half a pixel pass.
                EXPECT_NEAR(got[k], want[k], 2) << "channel " << k;
            }
        }
    }
}

// The softness equals the radius here, so the fade takes up the whole way from the outline to the
// centre. Pixel 42 lies about 10.5 from the centre, close to the middle of the fade, hence roughly
// 128.
TEST(SpriteRasterTest, SoftnessFadesFromInsideTheOutlineToIt) {
    auto t = sprite(R"([{"shape": "circle", "center": [32, 32], "radius": 20, "softness": 20}])");
    const auto& px = t->pixels();
    // Alpha along row 32, which passes within half a pixel of the circle's centre.
    auto alpha = [&](int x) { return int(px[(32 * 64 + x) * 4 + 3]); };
    EXPECT_GE(alpha(32), 250);
    EXPECT_NEAR(alpha(42), 128, 16);
    EXPECT_EQ(alpha(53), 0);
    // Alpha may stay level but must not rise on the way out, which would show as a bright ring in
    // the fade.
    for (int x = 33; x < 53; ++x) EXPECT_LE(alpha(x), alpha(x - 1)) << x;
}

TEST(SpriteRasterTest, ShapesPastTheEdgeAreClippedAndAnEmptyListIsTransparent) {
    // The centre is far outside the 8 x 8 picture, yet its first pixel is about 90001 away and so
    // inside the radius of 99999. Drawing has to be limited to the picture's own pixels, or shapes
    // like these would write outside the buffer or loop over huge areas.
    auto t = sprite(R"([{"shape": "circle", "center": [-500, 90000], "radius": 99999},
                        {"shape": "line", "from": [-100000, 0], "to": [100000, 0], "width": 2}])",
                    8);
    EXPECT_EQ(t->pixels()[3], 255);
    auto empty = sprite("[]", 4);
    // Colour channels are zero as well: with no shape drawn there is no nearby colour for the
    // transparent pixels to take.
    EXPECT_EQ(empty->pixels(), std::vector<std::uint8_t>(4 * 4 * 4, 0));
}

TEST(SpriteRasterTest, RefusesBadShapesNamingTheMember) {
    // Each pair is a drawing and the path of the member that must be named. List indexes count
    // from 0, so a fault in the second circle is reported under shapes[1], and a bad corner under
    // its own index in points. Misspelt members and members of another shape are refused too, not
    // skipped.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"width": 8, "height": 8, "shapes": {}})", "shapes"},
        {R"({"width": 2048, "height": 8, "shapes": []})", "width"},
        {R"({"width": 8, "height": 8, "shapes": [5]})", "shapes[0]"},
        {R"({"width": 8, "height": 8, "shapes": [{"center": [1, 1], "radius": 1}]})", "shapes[0].shape"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "blob"}]})", "shapes[0].shape"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "circle", "center": [1, 1]}]})", "shapes[0].radius"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "circle", "center": [1], "radius": 2}]})",
         "shapes[0].center"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "circle", "center": [1, 1], "radius": -2}]})",
         "shapes[0].radius"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "circle", "center": [1, 1e9], "radius": 2}]})",
         "shapes[0].center"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "circle", "center": [1, 1], "radius": 2},
             {"shape": "circle", "center": [1, 1], "radius": 2, "colour": "#ffffff"}]})",
         "shapes[1].colour"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "circle", "center": [1, 1], "radius": 2, "color": "red"}]})",
         "shapes[0].color"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "circle", "center": [1, 1], "radius": 2, "softness": -1}]})",
         "shapes[0].softness"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "circle", "center": [1, 1], "radius": 2, "erase": 1}]})",
         "shapes[0].erase"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "circle", "center": [1, 1], "radius": 2,
             "rect": [0, 0, 1, 1]}]})",
         "shapes[0].rect"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "roundRect", "rect": [0, 0, 0, 4]}]})", "shapes[0].rect"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "roundRect", "rect": [0, 0, 4]}]})", "shapes[0].rect"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "ellipse", "center": [1, 1], "radii": [2, 0]}]})",
         "shapes[0].radii"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "ring", "center": [4, 4], "radius": 3, "thickness": 4}]})",
         "shapes[0].thickness"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "ring", "center": [4, 4], "radius": 3, "thickness": 1,
             "arc": [90, 10]}]})",
         "shapes[0].arc"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "ring", "center": [4, 4], "radius": 3, "thickness": 1,
             "arc": [0, 400]}]})",
         "shapes[0].arc"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "polygon", "points": [[0, 0], [4, 4]]}]})",
         "shapes[0].points"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "polygon", "points": [[0, 0], [4, "4"], [0, 4]]}]})",
         "shapes[0].points[1]"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "line", "from": [0, 0], "to": [4, 4], "width": 0}]})",
         "shapes[0].width"},
        {R"({"width": 8, "height": 8, "shapes": [{"shape": "line", "from": [0, 0], "width": 1}]})", "shapes[0].to"},
    };
    for (const auto& [text, member] : cases) {
        SCOPED_TRACE(text);
        // Parsed outside the try block: all these texts are valid JSON, so a refusal has to come
        // from reading the shapes and not from the parser.
        const auto j = nlohmann::json::parse(text);
        try {
            Texture::load({"textures/Bad", "", "textures/Bad.json", &j});
            // Reached when the load does not throw. Without it, a bad drawing that was accepted
            // would pass the test silently.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.member(), member) << e.what();
            EXPECT_EQ(e.file(), "textures/Bad.json");
        }
    }
}

// A polygon of POINTS corners around a circle, as shape text.
std::string polygonOf(std::size_t points) {
    std::string s = R"({"shape": "polygon", "points": [)";
    for (std::size_t i = 0; i < points; ++i) {
        // Splits a full turn evenly, starting at the right: corner 0 is at (7, 4) on a circle of
        // radius 3 around (4, 4). The last corner does not repeat the first, so the number of
        // points is exactly the number asked for.
        const double a = 6.2831853 * double(i) / double(points);
        s += (i ? ", [" : "[") + std::to_string(4 + 3 * std::cos(a)) + ", " + std::to_string(4 + 3 * std::sin(a)) + "]";
    }
    return s + "]}";
}

// SHAPES copies of SHAPE as a drawing's text.
std::string drawingOf(std::size_t shapes, const std::string& shape) {
    std::string s = R"({"width": 8, "height": 8, "shapes": [)";
    // Commas go between the copies alone, as JSON allows none after the last. SHAPE may itself
    // hold several shapes joined by a comma, in which case the list is longer than SHAPES.
    for (std::size_t i = 0; i < shapes; ++i) s += (i ? ", " : "") + shape;
    return s + "]}";
}

TEST(SpriteRasterTest, DrawingsOverTheShapeOrPointCapAreRefused) {
    const std::string dot = R"({"shape": "circle", "center": [4, 4], "radius": 2})";
    struct Cap {
        std::string text;
        const char* member;  // null: accepted
    };
    // Both caps are tried at the limit, which is accepted, and one above it, which is not. The
    // second text repeats a dot and a polygon twice, so the list is dot, polygon, dot, polygon,
    // and the first one over the cap is shapes[1].
    const Cap cases[] = {
        {drawingOf(1, polygonOf(SpriteShape::kMaxPoints)), nullptr},
        {drawingOf(2, dot + ", " + polygonOf(SpriteShape::kMaxPoints + 1)), "shapes[1].points"},
        {drawingOf(1, polygonOf(80000)), "shapes[0].points"},
        {drawingOf(SpriteShape::kMaxShapes, dot), nullptr},
        {drawingOf(SpriteShape::kMaxShapes + 1, dot), "shapes"},
    };
    for (const Cap& c : cases) {
        // Traces the member and not the text, which runs to thousands of entries here and would
        // bury the failure message.
        SCOPED_TRACE(c.member ? c.member : "accepted");
        const auto j = nlohmann::json::parse(c.text);
        try {
            Texture::load({"textures/Big", "", "textures/Big.json", &j});
            // Runs when the load succeeded, which is right just for the cases with a null member.
            // The catch block checks the reverse.
            EXPECT_EQ(c.member, nullptr) << "accepted";
        } catch (const ContentError& e) {
            ASSERT_NE(c.member, nullptr) << e.what();
            EXPECT_EQ(e.member(), c.member) << e.what();
            EXPECT_EQ(e.file(), "textures/Big.json");
            // The message has to stay on one line even for input this large, so that it makes a
            // single log entry.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
}

TEST(SpriteRasterTest, TheGamesIconsAllReadAndDraw) {
    AssetStore store(PR_ASSET_DIR);
    // Has to come before the first load, since the store learns from it how to make a texture from
    // a file.
    registerEngineAssetKinds(store);
    for (const char* name :
         {"Padlock", "Coin", "Shield", "Pause", "Play", "Restart", "Home", "Star", "Glow", "Blob", "Panel"}) {
        SCOPED_TRACE(name);
        // The store hands back a general asset, and the cast gives null if it is not a texture, so
        // the assertion below covers a wrong kind as well as a missing file.
        auto t = std::dynamic_pointer_cast<Texture>(store.load(Texture::kKind, std::string("textures/") + name));
        ASSERT_TRUE(t);
        const auto& px = t->pixels();
        ASSERT_EQ(px.size(), std::size_t(t->width) * t->height * 4);
        // Each draws something and leaves a transparent border for filtering.
        int opaque = 0;
        // Starts at the first alpha byte and moves on by whole pixels. The comparison adds 1 for a
        // pixel more than half opaque, and the sum must exceed a twentieth of the area, which for
        // 64 x 64 would be 204 pixels.
        for (std::size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128;
        EXPECT_GT(opaque, t->width * t->height / 20);
        EXPECT_EQ(px[3], 0);
    }
}

}  // namespace
}  // namespace pr
