// A headless engine over the small-behaviours test scenes, with the keep-across-scenes flag cleared.
#pragma once

#include <string>

#include "extras/KeepAcrossScenes.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

class ExtrasFixture : public EngineFixture {
protected:
    void SetUp() override {
        // The flag outlives engines, as it outlives scenes in a real run.
        KeepAcrossScenes::created = false;
        startEngine("extras/data/small");
        logStart = Log::capturedCount();
    }
    void TearDown() override {
        KeepAcrossScenes::created = false;
        EngineFixture::TearDown();
    }
    int objectsNamed(const std::string& name) {
        int n = 0;
        eng().world().forEachObject([&](SceneObject& o) {
            n += o.name == name;
            return true;
        });
        return n;
    }
};

}  // namespace pr::test
