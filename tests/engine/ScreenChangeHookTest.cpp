// Behaviours hear of a change of the screen's size or density once, at the next frame, and never on a frame
// where nothing changed.
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/World.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {
namespace {

// Counts screen-change calls so the tests can compare the count with the changes they made. The
// fixture adds one watcher to a world object and zeroes its count once the start-up frames are
// over. Tests then set size or density, run frames and read the count. An inactive object's
// watcher must stay at zero.
struct ScreenWatcher : Behaviour {
    int heard = 0;
    void onScreenChange() override { ++heard; }
};

class ScreenChangeHookTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        watcher = eng().world().createObject("Watcher")->addComponent<ScreenWatcher>();
        frames(2);
        watcher->heard = 0;
    }
    ScreenWatcher* watcher = nullptr;
};

TEST_F(ScreenChangeHookTest, EachChangeIsHeardOnceAtTheNextFrame) {
    struct Change {
        const char* what;
        int width, height;
        float dpi;
    };
    const Change changes[] = {
        {"a new size", 800, 450, 96.0f},
        {"a new density", 800, 450, 288.0f},
        {"both at once", 390, 844, 160.0f},
        {"the same size set again", 390, 844, 160.0f},
    };
    int expected = 0;
    for (const Change& c : changes) {
        // Worked out before the setters run, as afterwards the engine would already hold the new
        // values. A case adds at most 1: "both at once" alters width, height and density yet
        // expects a single call.
        const bool differs =
            c.width != eng().screenWidth() || c.height != eng().screenHeight() || c.dpi != eng().platform().screenDpi();
        eng().setScreenSize(c.width, c.height);
        eng().platform().setScreenDpi(c.dpi);
        EXPECT_EQ(watcher->heard, expected) << c.what << ": heard before the next frame";
        expected += differs;
        frames(3);
        EXPECT_EQ(watcher->heard, expected) << c.what;
    }
}

TEST_F(ScreenChangeHookTest, AnInactiveBehaviourHearsNothing) {
    watcher->object().setActive(false);
    eng().setScreenSize(640, 480);
    frames(1);
    EXPECT_EQ(watcher->heard, 0);
}

}  // namespace
}  // namespace pr::test
