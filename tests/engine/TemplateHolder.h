// A test behaviour that holds an object template, as a spawner would.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/scene/ObjectTemplate.h"

namespace pr::test {

class TemplateHolder : public Behaviour {
public:
    std::shared_ptr<ObjectTemplate> prefab;
};

}  // namespace pr::test
