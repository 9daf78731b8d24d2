// Keys and pointer as a frame sees them: down and up for exactly one frame, held until the key comes up.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace pr::test {

namespace {
// Queues key and pointer events on an Input, calls beginFrame() and checks the state that the
// frame then sees. The key test runs scripted frames through one Input per case, so state carries
// from frame to frame within a case. The pointer test follows a single Input through several
// frames, and the last test maps key names to codes.
enum Ev { Down, Up };
// The events queued before one beginFrame(), in order, and the answers expected after it. Both
// down and up can be true in one frame, while held follows the last event.
struct KeyFrame {
    std::vector<Ev> queued;
    bool down, up, held;
};
}  // namespace

TEST(InputTest, KeyDownUpAndHeldFrameByFrame) {
    const struct {
        const char* what;
        std::vector<KeyFrame> frames;
    } cases[] = {
        {"a press held over frames",
         {{{Down}, true, false, true},
          {{}, false, false, true},
          {{Up}, false, true, false},
          {{}, false, false, false}}},
        {"down and up between two frames is a whole press",
         {{{Down, Up}, true, true, false}, {{}, false, false, false}}},
        {"released and pressed again between two frames stays held",
         {{{Down}, true, false, true}, {{Up, Down}, true, true, true}, {{}, false, false, true}}},
        {"an up without a down", {{{Up}, false, true, false}}},
        {"a repeated down", {{{Down}, true, false, true}, {{Down}, true, false, true}, {{Up}, false, true, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Input per case, so a Space still held at the end of one case does not leak into
        // the next.
        Input in;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            const KeyFrame& k = c.frames[f];
            // The whole batch goes in before beginFrame(): {Up, Down} on a held key must read as
            // up, down and held together.
            for (Ev e : k.queued) e == Down ? in.queueKeyDown(Key::Space) : in.queueKeyUp(Key::Space);
            in.beginFrame();
            EXPECT_EQ(in.keyDown(Key::Space), k.down) << "frame " << f;
            EXPECT_EQ(in.keyUp(Key::Space), k.up) << "frame " << f;
            EXPECT_EQ(in.keyHeld(Key::Space), k.held) << "frame " << f;
            EXPECT_FALSE(in.keyDown(Key::Escape) || in.keyHeld(Key::Escape));
        }
    }
}

TEST(InputTest, PointerEventsComeInOrderAndTheLastOneSetsThePosition) {
    Input in;
    EXPECT_FALSE(in.hasPointer());
    in.queuePointerMove(10, 20);
    in.queuePointerDown(30, 40);
    // A key event between the pointer ones shows that both kinds share one ordered list.
    in.queueKeyDown('a');
    in.queuePointerUp(50, 60);
    in.beginFrame();
    ASSERT_EQ(in.events().size(), 4u);
    EXPECT_EQ(in.events()[0].kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(in.events()[1].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(in.events()[2].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(in.events()[2].key, 'a');
    EXPECT_EQ(in.events()[3].kind, InputEvent::Kind::PointerUp);
    EXPECT_FLOAT_EQ(in.events()[1].x, 30);
    EXPECT_FLOAT_EQ(in.events()[1].y, 40);
    EXPECT_TRUE(in.hasPointer());
    EXPECT_FLOAT_EQ(in.pointerX(), 50);
    EXPECT_FLOAT_EQ(in.pointerY(), 60);
    // The down and the up fell in the same frame, so nothing is held after it.
    EXPECT_FALSE(in.pointerHeld());

    // The next frame sees no events, but the pointer stays where it was.
    in.beginFrame();
    EXPECT_TRUE(in.events().empty());
    EXPECT_TRUE(in.hasPointer());
    EXPECT_FLOAT_EQ(in.pointerX(), 50);

    in.queuePointerDown(5, 6);
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld());
    in.queuePointerLeave();
    in.beginFrame();
    EXPECT_FALSE(in.hasPointer());
}

TEST(InputTest, KeyNames) {
    const struct {
        const char* name;
        int code;
    } cases[] = {{"8", '8'},
                 {"a", 'a'},
                 {"A", 'a'},
                 {"Space", Key::Space},
                 {"Escape", Key::Escape},
                 {"Return", Key::Return},
                 {"F11", Key::F11},
                 {"space", -1},
                 {"", -1},
                 {"Enter", -1},
                 {"ab", -1}};
    // Single letters ignore case, so "A" gives 'a', but longer names must match exactly: "space"
    // gives -1, as does the empty name.
    for (const auto& c : cases) EXPECT_EQ(Input::parseKeyName(c.name), c.code) << c.name;
}

}  // namespace pr::test
