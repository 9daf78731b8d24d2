// A headless engine over the small-behaviours test scenes; each engine starts without a kept object.
#pragma once

#include <string>

#include "extras/KeepAcrossScenes.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

class ExtrasFixture : public EngineFixture {
protected:
    void SetUp() override {
        startEngine("extras/data/small");
        logStart = Log::capturedCount();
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
