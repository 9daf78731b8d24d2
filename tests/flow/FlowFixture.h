// A headless engine over one of the flow test folders, with seconds counted in fixed frames.
#pragma once

#include <cmath>
#include <string>

#include "tests/engine/EngineFixture.h"

namespace pr::test {

class FlowFixture : public EngineFixture {
protected:
    void open(const std::string& folder, const std::string& scene) {
        startEngine("" + folder);
        ASSERT_TRUE(eng().loadSceneNow(scene));
    }
    // Fixed frames covering SECONDS of real time.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
};

// The level screens' tests: each engine has its own level record, so every test starts without one.
using LevelFixture = FlowFixture;

}  // namespace pr::test
