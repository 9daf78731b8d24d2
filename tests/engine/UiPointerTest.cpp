// Pointer and key dispatch to buttons: hit-testing topmost first, press, release and click, key bindings.
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ClassRegistry.h"
#include "engine/adsdk/SandboxAdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

// Records what the buttons asked for, e.g. "click 1", "press 1", "release 1".
class UiPointerTestTarget : public Behaviour {
public:
    void click(int n) { calls.push_back("click " + std::to_string(n)); }
    void press() { calls.push_back("press"); }
    void release() { calls.push_back("release"); }
    std::vector<std::string> calls;
};

// Two canvases on the 1280 x 720 screen (UI scale 2/3): Back holds Under, a 600 x 600 button in the middle; Front,
// drawn over it, holds Panel (a canvas group) with Play, a 300 x 150 button in the middle, and Play's Label, a text
// wider than the button.
class UiPointerTest : public EngineFixture {
public:
    using EngineFixture::eng;
    void SetUp() override {
        EngineFixture::SetUp();
        static const bool registered = [] {
            ClassRegistry::global()
                .add<UiPointerTestTarget>("UiPointerTestTarget")
                .op("Click", &UiPointerTestTarget::click)
                .op("Press", &UiPointerTestTarget::press)
                .op("Release", &UiPointerTestTarget::release);
            return true;
        }();
        (void)registered;
        target = eng().world().createObject("Target")->addComponent<UiPointerTestTarget>();
        back = canvas("Back", 0);
        under = button(back, "Under", 600, 600, 2);
        front = canvas("Front", 1);
        panel = eng().world().createObject("Panel", front);
        group = panel->addComponent<CanvasGroup>();
        play = button(panel, "Play", 300, 150, 1);
        label = eng().world().createObject("Label", &play->object());
        rect(label, 1200, 150);
        label->addComponent<Text>()->text = "Play";
    }

    SceneObject* canvas(const std::string& name, int order) {
        SceneObject* o = eng().world().createObject(name);
        o->addComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    static UIRect* rect(SceneObject* o, float w, float h) {
        UIRect* r = o->addComponent<UIRect>();
        r->size = {w, h, 0};
        return r;
    }
    // A centred button with an image, clicking with ARG.
    Button* button(SceneObject* parent, const std::string& name, float w, float h, int arg) {
        SceneObject* o = eng().world().createObject(name, parent);
        rect(o, w, h);
        o->addComponent<Image>();
        Button* b = o->addComponent<Button>();
        b->clickTarget = b->pressTarget = b->releaseTarget = &target->object();
        b->clickOp = "UiPointerTestTarget.Click";
        b->clickArg = arg;
        return b;
    }
    void tap(float x, float y) {
        eng().input().queuePointerDown(x, y);
        eng().input().queuePointerUp(x, y);
        eng().stepFixed();
    }
    std::vector<std::string> takeCalls() {
        std::vector<std::string> c;
        c.swap(target->calls);
        return c;
    }

    UiPointerTestTarget* target = nullptr;
    SceneObject* back = nullptr;
    SceneObject* front = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* label = nullptr;
    CanvasGroup* group = nullptr;
    Button* under = nullptr;
    Button* play = nullptr;
};

TEST_F(UiPointerTest, APressGoesToTheTopmostGraphicsButtonOrStopsThere) {
    using Calls = std::vector<std::string>;
    const Calls none, toPlay{"click 1"}, toUnder{"click 2"};
    // The middle of the screen is over both buttons; (640 + 150, 360) only over the label and Under.
    const struct {
        const char* what;
        void (*change)(UiPointerTest&);
        float x, y;
        Calls want;
    } cases[] = {
        {"untouched", [](UiPointerTest&) {}, 640, 360, toPlay},
        {"button inactive", [](UiPointerTest& t) { t.play->object().setActive(false); }, 640, 360, toUnder},
        {"panel inactive", [](UiPointerTest& t) { t.panel->setActive(false); }, 640, 360, toUnder},
        {"button not interactable", [](UiPointerTest& t) { t.play->interactable = false; }, 640, 360, none},
        {"group not interactable", [](UiPointerTest& t) { t.group->interactable = false; }, 640, 360, none},
        {"group alpha 0", [](UiPointerTest& t) { t.group->setAlpha(0); }, 640, 360, toUnder},
        {"group lets raycasts through", [](UiPointerTest& t) { t.group->blocksRaycasts = false; }, 640, 360, toUnder},
        {"disabled group is ignored",
         [](UiPointerTest& t) {
             t.group->blocksRaycasts = false;
             t.group->setEnabled(false);
         },
         640, 360, toPlay},
        {"front canvas ordered below", [](UiPointerTest& t) { t.front->getComponent<Canvas>()->sortingOrder = -1; },
         640, 360, toUnder},
        {"front canvas disabled", [](UiPointerTest& t) { t.front->getComponent<Canvas>()->setEnabled(false); }, 640,
         360, toUnder},
        {"button's image disabled", [](UiPointerTest& t) { t.play->object().getComponent<Image>()->setEnabled(false); },
         640, 360, toUnder},
        {"a plain panel over everything",
         [](UiPointerTest& t) { t.eng().world().createObject("Backdrop", t.front)->addComponent<Image>(); }, 640, 360,
         none},
        {"a see-through panel still blocks",
         [](UiPointerTest& t) {
             t.eng().world().createObject("Backdrop", t.front)->addComponent<Image>()->color.a = 0;
         },
         640, 360, none},
        {"the label alone does not block", [](UiPointerTest&) {}, 640 + 150, 360, toUnder},
        {"an icon on the button clicks the button", [](UiPointerTest& t) { t.label->addComponent<Image>(); }, 640 + 150,
         360, toPlay},
        {"nothing there", [](UiPointerTest&) {}, 5, 5, none},
        {"just outside the button's edge", [](UiPointerTest&) {}, 641 + 100, 360, toUnder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.change(*this);
        tap(c.x, c.y);
        EXPECT_EQ(takeCalls(), c.want);
    }
}

TEST_F(UiPointerTest, ReleaseFollowsEveryPressButTheClickNeedsThePointerStillOverAClickableButton) {
    play->pressOp = "UiPointerTestTarget.Press";
    play->releaseOp = "UiPointerTestTarget.Release";
    using Calls = std::vector<std::string>;
    const struct {
        const char* what;
        float upX, upY;
        void (*between)(UiPointerTest&);
        Calls want;
    } cases[] = {
        {"released over it", 650, 370, [](UiPointerTest&) {}, {"press", "release", "click 1"}},
        {"dragged off", 5, 5, [](UiPointerTest&) {}, {"press", "release"}},
        {"dragged onto another button", 640 + 150, 360, [](UiPointerTest&) {}, {"press", "release"}},
        {"switched off while held",
         640,
         360,
         [](UiPointerTest& t) { t.play->interactable = false; },
         {"press", "release"}},
        {"covered while held",
         640,
         360,
         [](UiPointerTest& t) { t.eng().world().createObject("Backdrop", t.front)->addComponent<Image>(); },
         {"press", "release"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng().input().queuePointerDown(640, 360);
        eng().stepFixed();
        EXPECT_TRUE(play->held());
        EXPECT_EQ(eng().input().pointerHeld(), true);
        c.between(*this);
        eng().input().queuePointerMove(c.upX, c.upY);
        eng().stepFixed();
        eng().input().queuePointerUp(c.upX, c.upY);
        eng().stepFixed();
        EXPECT_FALSE(play->held());
        EXPECT_EQ(takeCalls(), c.want);
        play->interactable = true;
        if (SceneObject* b = eng().world().findByPath("Front/Backdrop")) b->setActive(false);
    }
    // Down and up between two frames: the whole press in one frame.
    tap(640, 360);
    EXPECT_EQ(takeCalls(), (Calls{"press", "release", "click 1"}));
    // A press that hit nothing leaves the next release alone.
    tap(5, 5);
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(UiPointerTest, KeysWorkTheTopmostClickableButtonBoundToThem) {
    play->pressOp = "UiPointerTestTarget.Press";
    play->releaseOp = "UiPointerTestTarget.Release";
    play->key = "Space";
    under->key = "Space";
    auto key = [&](bool down, int code = Key::Space) {
        down ? eng().input().queueKeyDown(code) : eng().input().queueKeyUp(code);
        eng().stepFixed();
    };
    using Calls = std::vector<std::string>;
    key(true);
    EXPECT_TRUE(play->held());
    EXPECT_TRUE(eng().input().keyHeld(Key::Space));
    // A repeated down while held presses nothing more.
    key(true);
    key(false);
    EXPECT_FALSE(play->held());
    EXPECT_EQ(takeCalls(), (Calls{"press", "release", "click 1"}));

    // Not clickable: the next button bound to the key, in a lower canvas, gets it.
    play->interactable = false;
    key(true);
    key(false);
    EXPECT_EQ(takeCalls(), (Calls{"click 2"}));

    // Within a canvas the later (drawn on top) button wins: a resume button on a pause panel over the pause button.
    play->interactable = true;
    Button* resume = button(panel, "Resume", 100, 100, 3);
    resume->key = "Space";
    key(true);
    key(false);
    EXPECT_EQ(takeCalls(), (Calls{"click 3"}));

    // Down and up between two frames is a whole press; keys nobody is bound to, or bound by a bad name, do nothing.
    resume->object().setActive(false);
    under->key = "Nope";
    eng().input().queueKeyDown(Key::Space);
    eng().input().queueKeyUp(Key::Space);
    eng().stepFixed();
    key(true, Key::Escape);
    key(false, Key::Escape);
    EXPECT_EQ(takeCalls(), (Calls{"press", "release", "click 1"}));
}

TEST_F(UiPointerTest, AnOverlayItemCatchesThePressAndItsCallbackMayChangeTheLayer) {
    std::vector<std::string> clicks;
    OverlayLayer& overlay = eng().overlay();
    OverlayItem ad;
    ad.id = "ad";
    ad.anchors = {0.25f, 0.25f, 0.5f, 0.5f};
    ad.color.a = 0;
    ad.onClick = [&] {
        clicks.push_back("ad");
        // Removing itself and another item, and adding one, from inside its own callback.
        overlay.remove("ad");
        overlay.remove("other");
        OverlayItem next;
        next.id = "next";
        next.color.a = 0.5f;
        overlay.add(next);
    };
    OverlayItem other;
    other.id = "other";
    other.anchors = {0.9f, 0.9f, 0.1f, 0.1f};
    overlay.add(other);
    overlay.add(ad);

    // Pressed on the ad and released off it: nothing.
    eng().input().queuePointerDown(640, 360);
    eng().stepFixed();
    EXPECT_FALSE(play->held());
    eng().input().queuePointerUp(1270, 710);
    eng().stepFixed();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(takeCalls().empty());

    tap(640, 360);
    EXPECT_EQ(clicks, std::vector<std::string>{"ad"});
    EXPECT_TRUE(takeCalls().empty());
    ASSERT_EQ(overlay.items().size(), 1u);
    EXPECT_EQ(overlay.items()[0].id, "next");

    // The new item covers the screen too; hidden, it lets presses through to the button below.
    tap(640, 360);
    EXPECT_TRUE(takeCalls().empty());
    overlay.find("next")->visible = false;
    tap(640, 360);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"click 1"});
    overlay.clear();
    EXPECT_TRUE(overlay.items().empty());
}

TEST_F(UiPointerTest, AShownInterstitialBlocksTapsToTheGameAndCanBeClosedAfterFiveSecondsInAWindow) {
    eng().adSandbox().settings().interactive = true;
    auto ad = eng().ads().createInterstitial("static");
    ad->load(AdRequest{});
    frames(13);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    // A tap on Play, and on the spot where the close control will be, before it is there.
    tap(640, 360);
    tap(1240, 680);
    EXPECT_TRUE(takeCalls().empty());
    EXPECT_FALSE(play->held());
    // Five seconds of real time after the show, counting the taps' frames.
    frames(5 * 60 - 3);
    ASSERT_TRUE(eng().adSandbox().fullScreenShown());
    const OverlayItem* close = eng().overlay().find(SandboxAdNetwork::kCloseItem);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->visible);
    frames(1);
    close = eng().overlay().find(SandboxAdNetwork::kCloseItem);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->visible);
    const UiBox x = close->rectOn(1280, 720);
    tap(x.x + x.width / 2, x.y + x.height / 2);
    EXPECT_FALSE(eng().adSandbox().fullScreenShown());
    EXPECT_TRUE(takeCalls().empty());
    tap(640, 360);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"click 1"});
}

}  // namespace pr::test
