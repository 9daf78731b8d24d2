// Tests for buttons: bound operations are called by name, only while the button can be clicked.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace pr {
namespace {

// Records the calls a button makes.
class UiTestTarget : public Behaviour {
public:
    void hit() { calls.push_back("Hit"); }
    void hitN(int n) { calls.push_back("HitN " + std::to_string(n)); }
    std::vector<std::string> calls;
};

// The static is initialised by the lambda, so registration runs once per process although every
// ButtonScene calls this. The registered names are what strings such as "UiTestTarget.Hit" are
// resolved against.
void registerTarget() {
    static const bool done = [] {
        ClassRegistry::global()
            .add<UiTestTarget>("UiTestTarget")
            .op("Hit", &UiTestTarget::hit)
            .op("HitN", &UiTestTarget::hitN);
        return true;
    }();
    (void)done;
}

EngineOptions testOptions() {
    EngineOptions o;
    // These tests read no assets.
    o.assetRoot = PR_TEST_DATA "/engine/data/ui";
    return o;
}

// Canvas > Panel > Pause (the button), and a Game object holding the target.
struct ButtonScene {
    // The pointers below are raw, and all but those cast from components come from this engine's
    // world. The scene never deletes them, and they mean nothing once the engine is gone.
    Engine eng{testOptions()};
    SceneObject* canvasObj;
    SceneObject* panel;
    SceneObject* pauseObj;
    SceneObject* game;
    Canvas* canvas;
    CanvasGroup* canvasGroup;
    CanvasGroup* panelGroup;
    Button* button;
    UiTestTarget* target;

    ButtonScene() {
        registerTarget();
        // Some cases log errors on purpose, so the echo is off while a scene lives. Capturing
        // still works, which is what the tests compare. The destructor turns the echo on again
        // without looking at its earlier state.
        Log::setEchoStderr(false);
        canvasObj = eng.world().createObject("Canvas");
        canvas = canvasObj->addComponent<Canvas>();
        canvasGroup = canvasObj->addComponent<CanvasGroup>();
        panel = eng.world().createObject("Panel", canvasObj);
        panelGroup = panel->addComponent<CanvasGroup>();
        // The names and nesting give the path 'Canvas/Panel/Pause' that the expected log lines
        // spell out, so renaming an object here breaks them.
        pauseObj = eng.world().createObject("Pause", panel);
        button = pauseObj->addComponent<Button>();
        game = eng.world().createObject("Game");
        target = game->addComponent<UiTestTarget>();
        // The target is an object, not a component: the part of the operation name before the dot
        // chooses which component on it is called.
        button->clickTarget = game;
        button->clickOp = "UiTestTarget.Hit";
    }
    ~ButtonScene() { Log::setEchoStderr(true); }
};

TEST(UiButtonTest, ClickCallsTheBoundOperationWithItsIntOnlyWhenItTakesOne) {
    // Both rows run with clickArg 7. HitN takes an int and records "HitN 7"; Hit takes none, so
    // the 7 is ignored and it records "Hit".
    const struct {
        const char* op;
        const char* call;
    } cases[] = {{"UiTestTarget.Hit", "Hit"}, {"UiTestTarget.HitN", "HitN 7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        ButtonScene s;
        // Only the first component of the class is called.
        UiTestTarget* second = s.game->addComponent<UiTestTarget>();
        s.button->clickOp = c.op;
        s.button->clickArg = 7;
        // The log is shared by all tests, so the position is noted just before the click and only
        // later lines are compared.
        const std::size_t logStart = Log::capturedCount();
        s.button->click();
        EXPECT_EQ(s.target->calls, std::vector<std::string>{c.call});
        EXPECT_TRUE(second->calls.empty());
        EXPECT_TRUE(Log::capturedSince(logStart).empty());
    }
}

TEST(UiButtonTest, ClickableOnlyWhenNothingUpTheChainSwitchesItOff) {
    const struct {
        const char* what;
        void (*change)(ButtonScene&);
        bool clickable;
    } cases[] = {
        {"untouched", [](ButtonScene&) {}, true},
        {"object inactive", [](ButtonScene& s) { s.pauseObj->setActive(false); }, false},
        {"parent inactive", [](ButtonScene& s) { s.panel->setActive(false); }, false},
        {"button disabled", [](ButtonScene& s) { s.button->setEnabled(false); }, false},
        {"button not interactable", [](ButtonScene& s) { s.button->interactable = false; }, false},
        {"parent group not interactable", [](ButtonScene& s) { s.panelGroup->interactable = false; }, false},
        {"canvas group not interactable", [](ButtonScene& s) { s.canvasGroup->interactable = false; }, false},
        {"group on the button not interactable",
         [](ButtonScene& s) { s.pauseObj->addComponent<CanvasGroup>()->interactable = false; }, false},
        {"disabled group is ignored",
         [](ButtonScene& s) {
             // An enabled group with interactable off blocks the button, as a row above shows.
             // Disabling the group too must therefore bring the button back.
             s.panelGroup->interactable = false;
             s.panelGroup->setEnabled(false);
         },
         true},
        {"canvas disabled", [](ButtonScene& s) { s.canvas->setEnabled(false); }, false},
        {"only the nearest canvas counts",
         [](ButtonScene& s) {
             // The disabled canvas alone would block the button. The new one on Panel is enabled
             // and closer to the button, so it decides.
             s.canvas->setEnabled(false);
             s.panel->addComponent<Canvas>();
         },
         true},
        {"no canvas at all", [](ButtonScene& s) { s.pauseObj->setParent(nullptr); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Changes are never undone, so each row needs a scene of its own.
        ButtonScene s;
        c.change(s);
        EXPECT_EQ(s.button->clickable(), c.clickable);
        s.button->click();
        // click() must make the same decision as clickable() by itself: one call when the button
        // is clickable, none otherwise.
        EXPECT_EQ(s.target->calls.size(), c.clickable ? 1u : 0u);
    }
}

TEST(UiButtonTest, DestroyedTargetReadsAsNoneAndClickLogsOneLine) {
    ButtonScene s;
    s.eng.destroy(s.game);
    // A step runs between the destruction and the checks, so the test says nothing about what the
    // reference reads before that step.
    s.eng.stepFixed();
    EXPECT_EQ(s.button->clickTarget.get(), nullptr);
    const FieldInfo* f = ClassRegistry::global().find("Button")->field("clickTarget");
    ASSERT_NE(f, nullptr);
    // The same reference read through the class registry must also come out as none, not as a
    // pointer to the destroyed object.
    EXPECT_TRUE(f->get(s.button).isNone());
    const std::size_t logStart = Log::capturedCount();
    s.button->click();
    EXPECT_EQ(Log::capturedSince(logStart),
              std::vector<std::string>{"Button 'Canvas/Panel/Pause' has no target for UiTestTarget.Hit"});
}

TEST(UiButtonTest, BrokenBindingLogsOneLineAndCallsNothing) {
    // The rows fail at successive stages: no binding, a malformed name, an unknown class, an
    // unknown operation, and a valid name whose class is not on the target. ".Hit" counts as
    // malformed, not as a class with an empty name.
    const struct {
        const char* op;
        bool targetIsCanvas;
        const char* line;  // null: nothing is bound, so nothing is said
    } cases[] = {
        {"", false, nullptr},
        {"UiTestTarget", false,
         "Button 'Canvas/Panel/Pause' has a binding 'UiTestTarget' that is not ClassName.opName"},
        {".Hit", false, "Button 'Canvas/Panel/Pause' has a binding '.Hit' that is not ClassName.opName"},
        {"Missing.Hit", false, "Button 'Canvas/Panel/Pause' names unknown class 'Missing' in Missing.Hit"},
        {"UiTestTarget.Missing", false,
         "Button 'Canvas/Panel/Pause' names unknown operation 'Missing' in UiTestTarget.Missing"},
        {"UiTestTarget.Hit", true,
         "Button 'Canvas/Panel/Pause' finds no UiTestTarget on 'Canvas' for UiTestTarget.Hit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        ButtonScene s;
        s.button->clickOp = c.op;
        // The canvas object carries a Canvas and a CanvasGroup but no UiTestTarget, so the name
        // resolves and the component lookup fails.
        if (c.targetIsCanvas) s.button->clickTarget = s.canvasObj;
        const std::size_t logStart = Log::capturedCount();
        s.button->click();
        // A null line becomes an empty list, so the row with no binding fails if anything at all
        // is logged.
        EXPECT_EQ(Log::capturedSince(logStart), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        EXPECT_TRUE(s.target->calls.empty());
    }
}

TEST(UiButtonTest, ReleaseEndsAPressEvenAfterTheButtonWasSwitchedOff) {
    ButtonScene s;
    s.button->pressTarget = s.game;
    s.button->pressOp = "UiTestTarget.HitN";
    s.button->releaseTarget = s.game;
    s.button->releaseOp = "UiTestTarget.Hit";
    s.button->press();
    EXPECT_TRUE(s.button->held());
    // Switching the group off between press and release shows that release() goes by the held
    // state, not by whether the button can be clicked. Otherwise the target would never hear that
    // the press ended.
    s.panelGroup->interactable = false;
    s.button->release();
    // Not held any more and not clickable: a second release and a press do nothing.
    s.button->release();
    s.button->press();
    EXPECT_FALSE(s.button->held());
    // No argument was set in this scene, so HitN receives 0. The second release and second press
    // add nothing to the list.
    EXPECT_EQ(s.target->calls, (std::vector<std::string>{"HitN 0", "Hit"}));
}

TEST(UiButtonTest, BindingQueriesMatchTheOperationAndTheClickArgument) {
    ButtonScene s;
    s.button->clickOp = "UiTestTarget.HitN";
    s.button->clickArg = 3;
    s.button->pressOp = "UiTestTarget.Hit";
    // An empty argument matches whatever clickArg holds, while a given one must equal it: 3
    // matches, 4 does not. Hit is bound to press only, so the click query must not find it.
    const struct {
        const char* op;
        std::optional<int> arg;
        bool binds;
    } cases[] = {
        {"UiTestTarget.HitN", std::nullopt, true},
        {"UiTestTarget.HitN", 3, true},
        {"UiTestTarget.HitN", 4, false},
        {"UiTestTarget.Hit", std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.button->bindsClick(c.op, c.arg), c.binds) << c.op << " " << c.arg.value_or(-1);
    // Each query looks at its own binding: Hit is found for press and not for release, whose
    // operation was never set.
    EXPECT_TRUE(s.button->bindsPress("UiTestTarget.Hit"));
    EXPECT_FALSE(s.button->bindsRelease("UiTestTarget.Hit"));
}

}  // namespace
}  // namespace pr
