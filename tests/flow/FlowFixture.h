// A headless engine over one of the flow test folders, with seconds counted in fixed frames.
#pragma once

#include <cmath>
#include <string>

#include "state/Preferences.h"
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

// The level screens' tests: the level record is process-wide, so each test starts and ends without one.
class LevelFixture : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Preferences::forgetInstance();
    }
    void TearDown() override {
        Preferences::forgetInstance();
        FlowFixture::TearDown();
    }
};

}  // namespace pr::test
