// A headless engine over one of the flow test folders, with seconds counted in fixed frames.
#pragma once

#include <cmath>
#include <string>

#include "tests/engine/EngineFixture.h"

namespace pr::test {

class FlowFixture : public EngineFixture {
protected:
    void open(const std::string& folder, const std::string& scene) {
        EngineOptions o;
        o.assetRoot = std::string(PR_TEST_DATA) + "/" + folder;
        engine.reset();
        engine.emplace(o);
        logStart = Log::capturedCount();
        ASSERT_TRUE(eng().loadSceneNow(scene));
    }
    // Fixed frames covering SECONDS of real time.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
};

}  // namespace pr::test
