// The UI draw list: canvas and sibling order, group alpha, fill cuts, UI scale, button looks, text and overlay.
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

// Builds small UI scenes in code, turns them into a draw list and reads the quads back to check
// order, colour, geometry, text and change detection. The helpers make canvases, rectangles and
// images, and draw builds the list from the engine's current input, world, overlay and screen
// size. The list lives through the whole test, so a repeated draw also exercises what it keeps
// between builds, and some tests compare it with a list built from nothing. Pointer moves are
// queued and need an engine step before they count.
class UiDrawListTest : public EngineFixture {
public:
    // The canvas object gets no UIRect. An outer canvas then covers the screen, and a nested one
    // covers the rectangle of its parent.
    SceneObject* canvas(const std::string& name, int order, SceneObject* parent = nullptr) {
        SceneObject* o = eng().world().createObject(name, parent);
        o->addComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    // A centred rectangle of SIZE moved by (X, Y) in its parent.
    static UIRect* rect(SceneObject* o, float w, float h, float x = 0, float y = 0) {
        // Anchors and pivot keep their defaults, which put the rectangle's centre at its parent's
        // centre. Tests that need a corner set all three themselves.
        UIRect* r = o->addComponent<UIRect>();
        r->size = {w, h, 0};
        r->position = {x, y, 0};
        return r;
    }
    // An image whose red channel carries ID (in sixteenths), so the draw order can be read back.
    SceneObject* image(SceneObject* parent, int id, float alpha = 1) {
        // Sixteenths are exact in a float, so ids read back without error, and ids up to 16 keep
        // red within 0 to 1. Without a UIRect the image fills its parent.
        SceneObject* o = eng().world().createObject("Image" + std::to_string(id), parent);
        o->addComponent<Image>()->color = {id / 16.0f, 0, 0, alpha};
        return o;
    }
    // The result refers to the list's own quads, so the next draw changes what an earlier caller
    // sees. Copy it to compare two builds.
    const std::vector<UiQuad>& draw() {
        list.build(eng().input(), eng().world(), eng().overlay(), static_cast<float>(eng().screenWidth()),
                   static_cast<float>(eng().screenHeight()));
        return list.quads();
    }
    std::vector<int> ids() {
        std::vector<int> out;
        for (const UiQuad& q : draw()) out.push_back(static_cast<int>(std::lround(q.color.r * 16)));
        return out;
    }
    UiDrawList list;
};

// B comes first with order 0. A and C share order 1, so the scene order puts A's 1, 2, 3 before
// C's 5, and Nested follows with order 2. Inside A the walk is depth first, so 2 comes right after
// its parent 1 and before 3. Ids 6 and 7 are under an inactive object and 10 is a disabled image,
// so neither kind appears.
TEST_F(UiDrawListTest, CanvasesGoBySortingOrderThenSceneOrderAndEachDepthFirst) {
    SceneObject* a = canvas("A", 1);
    SceneObject* x = image(a, 1);
    image(x, 2);
    SceneObject* y = image(a, 3);
    // A nested canvas is drawn by its own order, not inside its parent's walk.
    image(canvas("Nested", 2, y), 8);
    SceneObject* hidden = image(a, 6);
    image(hidden, 7);
    hidden->setActive(false);
    image(a, 10)->getComponent<Image>()->setEnabled(false);
    image(canvas("B", 0), 4);
    image(canvas("C", 1), 5);
    SceneObject* d = canvas("D", 3);
    image(d, 9);
    // D loses only its Canvas component while E is switched off as an object. Either is enough to
    // drop all their images.
    d->getComponent<Canvas>()->setEnabled(false);
    SceneObject* e = canvas("E", 4);
    image(e, 11);
    e->setActive(false);
    EXPECT_EQ(ids(), (std::vector<int>{4, 1, 2, 3, 5, 8}));
    // A second build reuses the list and gives the same quads.
    EXPECT_EQ(ids(), (std::vector<int>{4, 1, 2, 3, 5, 8}));
}

// Image 1 ends at 0.5 * 0.5 * 0.8 = 0.2, from both groups and its own alpha. Image 2 ignores the
// disabled group's 0.1 and keeps the canvas's 0.5, as does the raw image. Images 3 and 4 sit under
// a zero group and 5 has zero alpha of its own, so they make no quads at all.
TEST_F(UiDrawListTest, GroupAlphaMultipliesDownAndNothingInvisibleIsDrawn) {
    SceneObject* c = canvas("C", 0);
    c->addComponent<CanvasGroup>()->setAlpha(0.5f);
    SceneObject* p = eng().world().createObject("P", c);
    p->addComponent<CanvasGroup>()->setAlpha(0.5f);
    image(p, 1, 0.8f);
    SceneObject* q = eng().world().createObject("Q", c);
    CanvasGroup* off = q->addComponent<CanvasGroup>();
    off->setAlpha(0.1f);
    off->setEnabled(false);
    image(q, 2);
    SceneObject* z = eng().world().createObject("Z", c);
    z->addComponent<CanvasGroup>()->setAlpha(0);
    image(image(z, 3), 4);
    image(c, 5, 0);
    SceneObject* raw = eng().world().createObject("Raw", c);
    raw->addComponent<RawImage>()->color = {6 / 16.0f, 0, 0, 1};

    // ids below builds the list again, and this reference then shows the second build. The scene
    // has not changed, so the quads are the same.
    const auto& quads = draw();
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 6}));
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(quads[2].color.a, 0.5f);
}

TEST_F(UiDrawListTest, FillCutsTheQuadAndItsTextureCoordinates) {
    // At this size the UI scale is 1, so the rectangle's units are screen pixels and the expected
    // corners can be written down directly.
    eng().setScreenSize(1920, 1080);
    auto sprite = std::make_shared<Texture>();
    const struct {
        const char* method;
        float fill;
        bool drawn;
        float x1, y1, u1, v1;
    } cases[] = {
        {"horizontal", 1, true, 200, 250, 1, 0},
        {"horizontal", 0.25f, true, 125, 250, 0.25f, 0},
        {"vertical", 0.25f, true, 200, 212.5f, 1, 0.75f},
        {"radial360", 0.25f, true, 200, 250, 1, 0},
        {"horizontal", 0, false, 0, 0, 0, 0},
        {"vertical", 0, false, 0, 0, 0, 0},
    };
    SceneObject* c = canvas("C", 0);
    SceneObject* o = image(c, 1);
    UIRect* r = rect(o, 100, 50);
    // With anchors and pivot at zero, the position is the lower left corner, so the full quad runs
    // from (100, 200) to (200, 250).
    r->anchorMin = r->anchorMax = r->pivot = {0, 0, 0};
    r->position = {100, 200, 0};
    Image* img = o->getComponent<Image>();
    img->sprite = sprite;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.method) + " " + std::to_string(k.fill));
        // A fill of 0.25 cuts a horizontal image at 100 + 0.25 * 100 = 125 with u1 at 0.25. A
        // vertical one is cut at 200 + 0.25 * 50 = 212.5, and v1 is 1 - 0.25 = 0.75 because v
        // falls as y rises. Cutting quad and coordinates together keeps the picture from being
        // squeezed. The radial method still gives the whole quad.
        img->fillMethod = k.method;
        img->setFill(k.fill);
        const auto& quads = draw();
        ASSERT_EQ(quads.size(), k.drawn ? 1u : 0u);
        if (!k.drawn) continue;
        const UiQuad& q = quads[0];
        EXPECT_FLOAT_EQ(q.x0, 100);
        EXPECT_FLOAT_EQ(q.y0, 200);
        EXPECT_FLOAT_EQ(q.x1, k.x1);
        EXPECT_FLOAT_EQ(q.y1, k.y1);
        // The bottom edge samples the image's last row.
        EXPECT_FLOAT_EQ(q.u0, 0);
        EXPECT_FLOAT_EQ(q.v0, 1);
        EXPECT_FLOAT_EQ(q.u1, k.u1);
        EXPECT_FLOAT_EQ(q.v1, k.v1);
        EXPECT_EQ(q.texture, sprite.get());
        EXPECT_FALSE(q.glyph);
    }
    // An image without a sprite is still drawn, as a plain coloured quad with a null texture.
    img->sprite.reset();
    img->setFill(1);
    ASSERT_EQ(draw().size(), 1u);
    EXPECT_EQ(draw()[0].texture, nullptr);
}

// The scale is the smaller of the width and height ratios, so nothing overflows the tighter side:
// 1000 x 1000 gives 1000 / 1920, not 1000 / 1080. A portrait screen is measured against the
// reference turned on its side, so 720 x 1280 gives 720 / 1080 = 2/3 and not 720 / 1920.
TEST_F(UiDrawListTest, TheUiScalesToFitTheScreenSoEveryWidgetStaysOnIt) {
    const struct {
        int width, height;
        int refWidth, refHeight;
        float scale;
    } cases[] = {
        {1280, 720, 1920, 1080, 2.0f / 3.0f}, {720, 1280, 1920, 1080, 2.0f / 3.0f},
        {1920, 1080, 1920, 1080, 1.0f},       {1000, 1000, 1920, 1080, 1000.0f / 1920.0f},
        {1280, 720, 1280, 720, 1.0f},
    };
    SceneObject* c = canvas("C", 0);
    Canvas* cv = c->getComponent<Canvas>();
    SceneObject* cornerObj = image(c, 1);
    UIRect* corner = rect(cornerObj, 200, 100);
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1, 0};
    // A nested canvas without a rectangle of its own fills its parent's, at the outer canvas's scale.
    image(canvas("Nested", 0, cornerObj), 4);
    rect(image(c, 2), 460, 140, 0, 80);
    // A size of zero adds nothing to the span between the anchors, so anchors at 0 and 1 make it
    // cover the canvas exactly.
    UIRect* stretched = rect(image(c, 3), 0, 0);
    stretched->anchorMin = {0, 0, 0};
    stretched->anchorMax = {1, 1, 0};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height));
        eng().setScreenSize(k.width, k.height);
        cv->referenceWidth = k.refWidth;
        cv->referenceHeight = k.refHeight;
        const float w = static_cast<float>(k.width), h = static_cast<float>(k.height), s = k.scale;
        // The quads are the corner, the centred one, the stretched one and last the nested
        // canvas's image, since that canvas has the same order but comes later in the scene. At
        // 1280 x 720 the corner starts at x = 1280 - 200 * 2/3, about 1146.7, and the centred one
        // lies 80 * 2/3, about 53.3, above the middle.
        const auto& quads = draw();
        ASSERT_EQ(quads.size(), 4u);
        EXPECT_EQ(quads[3].x0, quads[0].x0);
        EXPECT_EQ(quads[3].y0, quads[0].y0);
        EXPECT_EQ(quads[3].x1, quads[0].x1);
        EXPECT_EQ(quads[3].y1, quads[0].y1);
        EXPECT_NEAR(quads[0].x0, w - 200 * s, 1e-3);
        EXPECT_NEAR(quads[0].y0, h - 100 * s, 1e-3);
        EXPECT_NEAR(quads[0].x1, w, 1e-3);
        EXPECT_NEAR(quads[0].y1, h, 1e-3);
        EXPECT_NEAR((quads[1].x0 + quads[1].x1) / 2, w / 2, 1e-3);
        EXPECT_NEAR((quads[1].y0 + quads[1].y1) / 2, h / 2 + 80 * s, 1e-3);
        EXPECT_NEAR(quads[1].x1 - quads[1].x0, 460 * s, 1e-3);
        EXPECT_NEAR(quads[1].y1 - quads[1].y0, 140 * s, 1e-3);
        EXPECT_GE(quads[1].x0, 0);
        EXPECT_LE(quads[1].x1, w);
        EXPECT_NEAR(quads[2].x0, 0, 1e-3);
        EXPECT_NEAR(quads[2].y0, 0, 1e-3);
        EXPECT_NEAR(quads[2].x1, w, 1e-3);
        EXPECT_NEAR(quads[2].y1, h, 1e-3);
    }
}

// The expected colours show the factors: hovering takes 0.5 to 0.575, which is 1.15 times, holding
// takes it to 0.375, which is 0.75 times, and a button that is not clickable keeps its colour but
// has its alpha halved. Brightened channels stop at 1. In the last case a nearly clear panel drawn
// over the button takes the pointer, so the button looks idle. That panel stays in the scene, so
// the case has to remain last.
TEST_F(UiDrawListTest, ButtonImagesLightenUnderThePointerDarkenWhenHeldAndFadeWhenOff) {
    SceneObject* c = canvas("C", 0);
    SceneObject* play = image(c, 8);
    rect(play, 200, 100);
    Image* look = play->getComponent<Image>();
    Button* button = play->addComponent<Button>();
    auto pointAt = [&](float x, float y) {
        eng().input().queuePointerMove(x, y);
        // The queued move reaches the input state only when the engine steps.
        eng().stepFixed();
    };
    const struct {
        const char* what;
        Color color;
        void (*change)(UiDrawListTest&, Button&);
        bool pointerOver;
        Color want;
    } cases[] = {
        {"idle", {0.5f, 0.5f, 0.5f, 1}, [](UiDrawListTest&, Button&) {}, false, {0.5f, 0.5f, 0.5f, 1}},
        {"hovered", {0.5f, 0.5f, 0.5f, 1}, [](UiDrawListTest&, Button&) {}, true, {0.575f, 0.575f, 0.575f, 1}},
        {"held",
         {0.5f, 0.5f, 0.5f, 1},
         [](UiDrawListTest&, Button& b) { b.press(); },
         true,
         {0.375f, 0.375f, 0.375f, 1}},
        {"not clickable",
         {0.5f, 0.5f, 0.5f, 1},
         [](UiDrawListTest&, Button& b) { b.interactable = false; },
         true,
         {0.5f, 0.5f, 0.5f, 0.5f}},
        {"too bright, hovered", {2, 2, 2, 1}, [](UiDrawListTest&, Button&) {}, true, {1, 1, 1, 1}},
        {"hovered under a panel",
         {0.5f, 0.5f, 0.5f, 1},
         [](UiDrawListTest& t, Button& b) { t.image(b.object().parent(), 1, 0.01f); },
         true,
         {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        look->color = k.color;
        button->interactable = true;
        // The case before may have left the button pressed, and a held button would show the dark
        // look in this case too.
        if (button->held()) button->release();
        pointAt(k.pointerOver ? 640 : 5, k.pointerOver ? 360 : 5);
        // The change comes after the step and right before the draw, so the button's look has to
        // follow the state at the time of the build.
        k.change(*this, *button);
        const auto& quads = draw();
        // The panel case adds a second quad. The button's image is the earlier sibling, so it is
        // still the first.
        ASSERT_GE(quads.size(), 1u);
        EXPECT_NEAR(quads[0].color.r, k.want.r, 1e-5);
        EXPECT_NEAR(quads[0].color.b, k.want.b, 1e-5);
        EXPECT_NEAR(quads[0].color.a, k.want.a, 1e-5);
    }
}

TEST_F(UiDrawListTest, TextIsGlyphQuadsAtTheScaledSizeAndNothingWithoutAFont) {
    SceneObject* c = canvas("C", 0);
    c->addComponent<CanvasGroup>()->setAlpha(0.5f);
    SceneObject* label = eng().world().createObject("Label", c);
    rect(label, 600, 200);
    Text* text = label->addComponent<Text>();
    text->text = "Play";
    text->fontSize = 60;
    text->color = {1, 1, 0, 1};
    // No font has been set yet, so the text gives no quads, and this is no error.
    EXPECT_TRUE(draw().empty());

    std::shared_ptr<Font> font = Font::loadDefault(PR_FONT_DIR);
    if (!font) GTEST_SKIP() << "no system font";
    list.setFont(font.get());
    // Rebuilds the list and returns its tallest glyph, so it can be called again after the screen
    // size changes.
    auto glyphHeight = [&] {
        float tallest = 0;
        for (const UiQuad& q : draw()) tallest = std::max(tallest, q.y1 - q.y0);
        return tallest;
    };
    eng().setScreenSize(1920, 1080);
    // At 1920 x 1080 the scale is 1 and the font is drawn at 60. The 600 wide label centred on x =
    // 960 spans 660 to 1260, the bounds checked for each glyph below.
    const float full = glyphHeight();
    ASSERT_EQ(draw().size(), 4u);
    for (const UiQuad& q : draw()) {
        EXPECT_TRUE(q.glyph);
        EXPECT_EQ(q.texture, nullptr);
        EXPECT_FLOAT_EQ(q.softness, font->edgeSoftness(60));
        EXPECT_FLOAT_EQ(q.color.g, 1);
        EXPECT_FLOAT_EQ(q.color.a, 0.5f);
        // The atlas rows run down, so the bottom edge has the larger v.
        EXPECT_GT(q.v0, q.v1);
        EXPECT_GT(q.x0, 660);
        EXPECT_LT(q.x1, 1260);
    }
    eng().setScreenSize(1280, 720);
    // The scale is now 2/3, so glyphs shrink by that and the edge softness must be the one for 60
    // * 2/3 = 40. Taking it for the unscaled size would give the wrong edge.
    EXPECT_NEAR(glyphHeight(), full * 2 / 3, 0.5f);
    EXPECT_FLOAT_EQ(draw()[0].softness, font->edgeSoftness(40));
}

TEST_F(UiDrawListTest, AChangedTextIsDrawnAsANewListWouldDrawIt) {
    std::shared_ptr<Font> font = Font::loadDefault(PR_FONT_DIR);
    if (!font) GTEST_SKIP() << "no system font";
    list.setFont(font.get());
    SceneObject* label = eng().world().createObject("Label", canvas("C", 0));
    UIRect* r = rect(label, 600, 200);
    Text* text = label->addComponent<Text>();
    text->text = "Play";
    text->fontSize = 60;
    // Lays the text out once before the changes, so that there is something kept which could go
    // stale.
    draw();
    // Kept layouts must follow every input the text is drawn from.
    const auto changes = {+[](Text& t, UIRect&) { t.text = "Pause"; }, +[](Text& t, UIRect&) { t.fontSize = 30; },
                          +[](Text& t, UIRect&) { t.alignment = "lowerRight"; },
                          +[](Text&, UIRect& rr) {
                              rr.position = {40, -20, 0};
                          }};
    // The changes add up on the same label. The plus before each lambda turns it into a plain
    // function pointer, which gives the list one element type.
    for (auto change : changes) {
        change(*text, *r);
        const std::vector<UiQuad> kept = draw();
        // This list has nothing kept from before, so any difference from the reused one means that
        // an old layout was drawn.
        UiDrawList freshList;
        freshList.setFont(font.get());
        freshList.build(eng().input(), eng().world(), eng().overlay(), static_cast<float>(eng().screenWidth()),
                        static_cast<float>(eng().screenHeight()));
        ASSERT_EQ(kept.size(), freshList.quads().size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].x0, freshList.quads()[i].x0);
            EXPECT_EQ(kept[i].y1, freshList.quads()[i].y1);
            EXPECT_EQ(kept[i].u0, freshList.quads()[i].u0);
        }
        EXPECT_EQ(list.fingerprint(), freshList.fingerprint());
    }
}

TEST_F(UiDrawListTest, OverlayItemsComeAfterEveryCanvasInTheOrderAdded) {
    image(canvas("Top", 100), 1);
    OverlayItem banner;
    banner.id = "banner";
    banner.color = {2 / 16.0f, 0, 0, 1};
    // The first anchor puts the banner's origin at half the width, 640, and the offsets start it
    // 160 to the left at 480 and make it 320 wide and 50 high. These are screen pixels: at 1280 x
    // 720 a canvas would scale them by 2/3, an overlay item is not scaled.
    banner.anchors = {0.5f, 0, 0, 0};
    banner.offsets = {-160, 0, 320, 50};
    eng().overlay().add(banner);
    OverlayItem hidden;
    hidden.id = "hidden";
    hidden.color = {3 / 16.0f, 0, 0, 1};
    hidden.visible = false;
    eng().overlay().add(hidden);
    OverlayItem full;
    // It keeps the default anchors and offsets, which cover the whole screen. No font is set here,
    // so its text adds no quads to the expected ids.
    full.id = "full";
    full.color = {4 / 16.0f, 0, 0, 0.5f};
    full.text = "Ad";
    eng().overlay().add(full);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 4}));
    const UiQuad& b = list.quads()[1];
    EXPECT_FLOAT_EQ(b.x0, 480);
    EXPECT_FLOAT_EQ(b.y0, 0);
    EXPECT_FLOAT_EQ(b.x1, 800);
    EXPECT_FLOAT_EQ(b.y1, 50);
    EXPECT_FLOAT_EQ(list.quads()[2].x1, 1280);
    EXPECT_FLOAT_EQ(list.quads()[2].y1, 720);
}

// The fingerprint stands for what is drawn, so it must move with each visible change and stay put
// without one. Each case changes one shared scene, then compares three things: the fingerprint
// before, that of a list built from nothing, and that of a second draw with no change between.
TEST_F(UiDrawListTest, EveryKindOfDrawnChangeGivesANewFingerprintAndAStillScreenKeepsIt) {
    std::shared_ptr<Font> font = Font::loadDefault(PR_FONT_DIR);
    if (!font) GTEST_SKIP() << "no system font";
    list.setFont(font.get());
    eng().setScreenSize(1280, 720);
    SceneObject* outer = eng().world().createObject("Outer");
    // This group sits above the Low canvas, so its alpha and interactable flag have to reach the
    // widgets across the canvas boundary.
    auto* outerGroup = outer->addComponent<CanvasGroup>();
    SceneObject* low = canvas("Low", 0, outer);
    SceneObject* high = canvas("High", 1);
    rect(image(low, 1), 200, 100);
    SceneObject* panel = image(high, 2);
    UIRect* r = rect(panel, 300, 200);
    Image* img = panel->getComponent<Image>();
    auto* group = high->addComponent<CanvasGroup>();
    SceneObject* label = eng().world().createObject("Label", high);
    rect(label, 300, 100);
    Text* text = label->addComponent<Text>();
    text->text = "Play";
    SceneObject* photo = eng().world().createObject("Photo", high);
    rect(photo, 50, 50);
    auto* raw = photo->addComponent<RawImage>();
    auto picture = std::make_shared<Texture>();
    // The texture stays the same object with the same size when its pixels are set again later, so
    // only its content tells the two apart.
    picture->setPixels(1, 1, {255, 255, 255, 255});
    raw->texture = picture;
    // A button at the lower left, under the pointer in some cases.
    SceneObject* go = image(low, 5);
    UIRect* goRect = rect(go, 100, 100);
    // The button covers 0 to 100 in canvas units, about 67 pixels at the scale of 2/3, so the
    // pointer at (50, 50) is over it and (640, 700) is not.
    goRect->anchorMin = goRect->anchorMax = goRect->pivot = {0, 0, 0};
    auto* button = go->addComponent<Button>();
    // A nested canvas placed by a rectangle of the canvas it sits in.
    SceneObject* holder = eng().world().createObject("Holder", high);
    UIRect* holderRect = rect(holder, 400, 100);
    image(canvas("Inner", 2, holder), 7);
    OverlayItem banner;
    banner.id = "banner";
    banner.color = {0, 0, 1, 1};
    banner.anchors = {0.5f, 0, 0, 0};
    banner.offsets = {-160, 0, 320, 50};
    eng().overlay().add(banner);
    auto pointAt = [&](float x, float y) {
        eng().input().queuePointerMove(x, y);
        eng().stepFixed();
    };
    // The order matters, as several cases show only because of an earlier one. The fill method
    // makes a visible difference because the fill was first cut to a half, and the image is
    // switched on again after being off. The text character is changed in place, with the same
    // length, so comparing sizes would not notice it.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"image colour", [&] { img->color.g = 0.5f; }},
        {"image fill", [&] { img->setFill(0.5f); }},
        {"fill method", [&] { img->fillMethod = "vertical"; }},
        {"image off", [&] { img->setEnabled(false); }},
        {"image on", [&] { img->setEnabled(true); }},
        {"image sprite", [&] { img->sprite = picture; }},
        {"rectangle moved",
         [&] {
             r->position = {10, 0, 0};
         }},
        {"rectangle sized",
         [&] {
             r->size = {320, 200, 0};
         }},
        {"rectangle shifted",
         [&] {
             r->drawnShift = {0, 12, 0};
         }},
        {"group alpha", [&] { group->setAlpha(0.5f); }},
        {"group above the canvas", [&] { outerGroup->setAlpha(0.5f); }},
        {"text", [&] { text->text = "Pause"; }},
        {"text characters", [&] { text->text[0] = 'C'; }},
        {"text size", [&] { text->fontSize = 30; }},
        {"text colour",
         [&] {
             text->color = {0, 1, 0, 1};
         }},
        {"text alignment", [&] { text->alignment = "upperLeft"; }},
        {"raw image colour",
         [&] {
             raw->color = {0, 0, 1, 1};
         }},
        {"new pixels",
         [&] {
             picture->setPixels(1, 1, {0, 0, 0, 255});
         }},
        {"pointer over the button", [&] { pointAt(50, 50); }},
        {"button held", [&] { button->press(); }},
        {"button let go", [&] { button->release(); }},
        {"pointer away", [&] { pointAt(640, 700); }},
        {"button off", [&] { button->interactable = false; }},
        {"button's off look",
         [&] {
             // The button was switched off in the case before, so this colour is in use and the
             // change can be seen.
             button->disabledColor = {1, 0, 1, 1};
         }},
        {"button on", [&] { button->interactable = true; }},
        {"group not interactable", [&] { outerGroup->interactable = false; }},
        {"nested canvas's holder moved",
         [&] {
             // Nothing on the inner canvas itself changes. Its image moves because the canvas
             // takes its rectangle from the holder.
             holderRect->position = {0, 40, 0};
         }},
        {"canvas reference size",
         [&] {
             // On the 1280 x 720 screen this takes the canvas's scale from 2/3 to 1, so everything
             // on it changes size.
             high->getComponent<Canvas>()->referenceWidth = 1280;
             high->getComponent<Canvas>()->referenceHeight = 720;
         }},
        {"banner colour",
         [&] {
             eng().overlay().find("banner")->color = {1, 0, 0, 1};
         }},
        {"banner text", [&] { eng().overlay().find("banner")->text = "Ad"; }},
        {"banner hidden", [&] { eng().overlay().find("banner")->visible = false; }},
        {"banner shown", [&] { eng().overlay().find("banner")->visible = true; }},
        {"banner gone", [&] { eng().overlay().clear(); }},
        {"screen size", [&] { eng().setScreenSize(1000, 700); }},
        {"object switched off", [&] { panel->setActive(false); }},
        {"object back on", [&] { panel->setActive(true); }},
        {"canvas order", [&] { high->getComponent<Canvas>()->sortingOrder = -1; }},
        {"canvas off", [&] { high->getComponent<Canvas>()->setEnabled(false); }},
        {"canvas on", [&] { high->getComponent<Canvas>()->setEnabled(true); }},
        {"canvas added", [&] { rect(image(canvas("Added", 5), 3), 100, 100); }},
        {"canvas switched off", [&] { low->setActive(false); }},
    };
    // The comma makes the draw happen first, so the fingerprint read is that of the scene before
    // the first change.
    std::uint64_t last = (draw(), list.fingerprint());
    for (const auto& c : cases) {
        c.change();
        draw();
        const std::uint64_t now = list.fingerprint();
        EXPECT_TRUE(list.rebuilt()) << c.what;
        // Compared only with the state just before. Switching something off and on again may bring
        // back an earlier fingerprint.
        EXPECT_NE(now, last) << c.what;
        UiDrawList fresh;
        fresh.setFont(font.get());
        fresh.build(eng().input(), eng().world(), eng().overlay(), static_cast<float>(eng().screenWidth()),
                    static_cast<float>(eng().screenHeight()));
        // A fingerprint has to depend on the current picture alone, not on the changes that led to
        // it.
        EXPECT_EQ(fresh.fingerprint(), now) << c.what;
        draw();
        // The second draw finds nothing new, so it must keep its quads instead of building them
        // again.
        EXPECT_FALSE(list.rebuilt()) << c.what << ", then nothing";
        EXPECT_EQ(list.fingerprint(), now) << c.what << ", then nothing";
        last = now;
    }
}

// The opposite of the test above: writes that leave the same values, and pointer moves that alter
// no button's look, must cause no rebuild. Only leaving the button does, since it loses its hover
// look.
TEST_F(UiDrawListTest, ValuesSetAgainAndAPointerMovedOverTheSameThingsLeaveAStillScreenAsItIs) {
    SceneObject* c = canvas("C", 0);
    SceneObject* play = image(c, 8);
    rect(play, 200, 100);
    play->addComponent<Button>();
    SceneObject* fade = eng().world().createObject("Fade", c);
    auto* group = fade->addComponent<CanvasGroup>();
    rect(image(fade, 2), 20, 20, 500, 300);
    auto pointAt = [&](float x, float y) {
        eng().input().queuePointerMove(x, y);
        eng().stepFixed();
    };
    // The pointer starts on the button before the first draw. At a scale of 2/3 the button spans
    // about 573 to 707 across and 327 to 393 up, so the later move to (650, 370) is still on it.
    pointAt(640, 360);
    draw();
    const struct {
        const char* what;
        std::function<void()> change;
        bool redrawn;
    } cases[] = {
        {"fill set again", [&] { play->getComponent<Image>()->setFill(1); }, false},
        {"alpha set again", [&] { group->setAlpha(1); }, false},
        {"colour set again",
         [&] {
             // The colour is a plain field that no setter guards, so the list has to compare the
             // value itself to see that nothing changed.
             play->getComponent<Image>()->color = {8 / 16.0f, 0, 0, 1};
         },
         false},
        {"pointer moved on the same button", [&] { pointAt(650, 370); }, false},
        {"pointer moved off the button", [&] { pointAt(5, 5); }, true},
        {"pointer moved on, off any button", [&] { pointAt(10, 10); }, false},
        {"a frame", [&] { eng().stepFixed(); }, false},
    };
    std::uint64_t look = list.fingerprint();
    for (const auto& k : cases) {
        k.change();
        draw();
        EXPECT_EQ(list.rebuilt(), k.redrawn) << k.what;
        EXPECT_EQ(list.fingerprint() != look, k.redrawn) << k.what;
        // Taken after each case, so that the next one is judged against the state this one left,
        // such as the button without its hover look.
        look = list.fingerprint();
    }
}

}  // namespace pr::test
