// A behaviour for engine tests that records every hook it gets, in order, in one shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/SceneObject.h"

namespace pr::test {

class TestProbe : public Behaviour {
public:
    // Made on first use and shared by all probes; it comes back as a modifiable reference, so a
    // test can clear what earlier tests left in it.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    static int shared;
    std::string label;
    int frames = 0;
    int hits = 0;
    int lastArg = -1;
    int contacts = 0;
    Ref<SceneObject> buddy;
    std::vector<Ref<SceneObject>> items;

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override {
        ++frames;
        // Only the first frame is written down, or the journal would grow by an entry per frame;
        // frames counts them all.
        if (frames == 1) note("frame");
    }
    void onContactBegin(Collider&) override { ++contacts; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void hit() { ++hits; }
    void hitWith(int a) { lastArg = a; }

    Routine countdown(float seconds);

private:
    // The label is read at each call, so hooks that run before it is set are recorded under the
    // object's name, as in "Car:create".
    void note(const char* what) { journal().push_back((label.empty() ? object().name : label) + ":" + what); }
};

}  // namespace pr::test
