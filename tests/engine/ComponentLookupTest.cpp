// getComponent keeps its answer per type: what it finds must match a fresh scan after components come and go.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {
namespace {

// Drives component lookup on live scene objects, asking both before and after components are
// attached so that an answer kept from the first time would show up as wrong. Left and Right share
// Base, which lets one added component change the answer for two types at once. The last test
// steps frames around a disable and enable to see which of them reach a behaviour's hook.
struct Base : Component {};
struct Left : Base {};
struct Right : Base {};
struct Counted : Behaviour {
    int frames = 0;
    void onFrame() override { ++frames; }
};
struct Quiet : Behaviour {};

class ComponentLookupTest : public EngineFixture {};

TEST_F(ComponentLookupTest, AnswersMatchAScanAsComponentsArrive) {
    SceneObject* o = eng().world().createObject("Thing");
    // Asking while the object is bare leaves a miss for each of these types, which the first
    // addComponent has to overturn.
    EXPECT_EQ(o->getComponent<Base>(), nullptr);
    EXPECT_EQ(o->getComponent<Left>(), nullptr);
    // Each step adds one component, then every type is asked again.
    struct Step {
        const char* add;
        const char* base;
        const char* left;
        const char* right;
    };
    const Step steps[] = {
        {"right", "right", nullptr, "right"},
        {"left", "right", "left", "right"},
        {"right", "right", "left", "right"},
    };
    std::vector<Component*> added;
    // Null stays null here, and EXPECT_STREQ treats two nulls as equal, so a nullptr in the table
    // means that the lookup must miss.
    auto name = [&](Component* c) -> const char* {
        if (!c) return nullptr;
        return dynamic_cast<Left*>(c) ? "left" : "right";
    };
    Component* firstRight = nullptr;
    for (const Step& s : steps) {
        Component* c = std::string(s.add) == "left" ? static_cast<Component*>(o->addComponent<Left>())
                                                    : static_cast<Component*>(o->addComponent<Right>());
        if (!firstRight && dynamic_cast<Right*>(c)) firstRight = c;
        EXPECT_STREQ(name(o->getComponent<Base>()), s.base) << s.add;
        EXPECT_STREQ(name(o->getComponent<Left>()), s.left) << s.add;
        EXPECT_STREQ(name(o->getComponent<Right>()), s.right) << s.add;
    }
    // The first match stays the first one added.
    EXPECT_EQ(o->getComponent<Right>(), firstRight);
    EXPECT_EQ(o->getComponent<Base>(), firstRight);
}

TEST_F(ComponentLookupTest, CanvasAddedAboveAWidgetIsFoundAfterAMiss) {
    SceneObject* top = eng().world().createObject("Top");
    SceneObject* widget = eng().world().createObject("Widget", top);
    widget->addComponent<UIRect>();
    // The miss comes first on purpose: the canvas is then added to the parent, so the widget's own
    // components never change, yet its answer must.
    EXPECT_EQ(Canvas::nearest(*widget), nullptr);
    Canvas* canvas = top->addComponent<Canvas>();
    EXPECT_EQ(Canvas::nearest(*widget), canvas);
    UIRect* topRect = top->addComponent<UIRect>();
    EXPECT_EQ(widget->getComponent<UIRect>()->parentRect(), topRect);
}

TEST_F(ComponentLookupTest, OnlyBehavioursWithAFrameHookKeepGettingIt) {
    SceneObject* o = eng().world().createObject("Thing");
    auto* counted = o->addComponent<Counted>();
    o->addComponent<Quiet>();
    frames(5);
    EXPECT_EQ(counted->frames, 5);
    counted->setEnabled(false);
    frames(2);
    counted->setEnabled(true);
    frames(3);
    // 5 frames before the pause, none of the 2 while disabled, then 3 more: 5 + 0 + 3 = 8.
    EXPECT_EQ(counted->frames, 8);
}

}  // namespace
}  // namespace pr::test
