// A steady frame of a small moving scene allocates nothing: behaviours, routines, physics and contacts included.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/engine/AllocationCounter.h"
#include "tests/engine/PhysicsTestScene.h"

namespace pr::test {
namespace {

// Keeps its car going round a loop through the gate, turning it a little each frame, with a routine waiting
// a frame at a time.
class LoopDriver : public Behaviour {
public:
    int frames = 0;
    void onFirstFrame() override { startRoutine(tick()); }
    void onFrame() override {
        transform().rotateLocal({0, 1, 0});
        if (transform().position().x > kLoopEnd) transform().translate({-kLoopLength, 0, 0});
    }
    static constexpr float kLoopEnd = 3.0f;
    static constexpr float kLoopLength = 8.0f;

private:
    Routine tick() {
        for (;;) {
            co_await nextFrame();
            ++frames;
        }
    }
};

TEST(SteadyFrame, MovingCollidersBehavioursAndContactsAllocateNothing) {
    PhysicsScene s;
    // The probes' own records are made room for first: only the engine's allocations count.
    ContactProbe* gate = s.box("Gate", {0, 0, 0}, true).probe;
    gate->others.reserve(64);
    for (int i = 0; i < 8; ++i) {
        PhysicsScene::Box car = s.box("Car", {LoopDriver::kLoopEnd - static_cast<float>(i), 0, 0}, false);
        car.probe->others.reserve(64);
        car.object->addComponent<Rigidbody>()->velocity = {6, 0, 0};
        car.object->addComponent<LoopDriver>();
        s.box("Roof", {0, 1, 0}, false, car.object).probe->others.reserve(64);
    }
    // Warm-up over two laps: the lists reach their working size.
    s.frames(160);
    const std::size_t heardBefore = gate->others.size();
    AllocationCounter::start();
    s.frames(100);
    EXPECT_EQ(AllocationCounter::stop(), 0);
    // Cars went through the gate while counting: contact begins were part of those frames.
    EXPECT_GT(gate->others.size(), heardBefore);
}

}  // namespace
}  // namespace pr::test
