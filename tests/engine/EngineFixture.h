// A headless engine over the core test assets, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace pr::test {

inline std::filesystem::path coreAssets() {
    return std::filesystem::path(PR_TEST_DATA) / "engine/data/core";
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoStderr(false);
        EngineOptions o;
        o.assetRoot = coreAssets();
        engine.emplace(o);
        logStart = Log::capturedCount();
    }
    void TearDown() override {
        engine.reset();
        Log::setEchoStderr(true);
    }
    // A fresh engine over tests/FOLDER (e.g. "gameplay/data/contacts"), log echo off, log mark at its start.
    void startEngine(const std::string& folder) {
        Log::setEchoStderr(false);
        engine.reset();
        EngineOptions o;
        o.assetRoot = std::filesystem::path(PR_TEST_DATA) / folder;
        engine.emplace(o);
        logStart = Log::capturedCount();
    }
    Engine& eng() { return *engine; }
    // The object at PATH in the running scene; a missing one fails the test where it is asked for.
    SceneObject* at(const std::string& path) {
        SceneObject* o = engine->world().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->stepFixed();
    }
    std::vector<std::string> logLines() const { return Log::capturedSince(logStart); }
    int logCount(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : logLines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    std::optional<Engine> engine;
    std::size_t logStart = 0;
};

}  // namespace pr::test
