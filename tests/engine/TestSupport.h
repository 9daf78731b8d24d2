// Small helpers shared by the engine tests: engine options on a test asset folder, vector comparison.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/math/Vec3.h"

namespace pr::test {

// A headless engine on tests/engine/data/FOLDER, its settings in memory.
inline EngineOptions testOptions(const std::string& folder) {
    EngineOptions o;
    o.assetRoot = std::string(PR_TEST_DATA) + "/engine/data/" + folder;
    return o;
}

inline void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

}  // namespace pr::test
