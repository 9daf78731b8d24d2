// What a script path names: its current value and, when it can be written, how to write it.
#pragma once

#include <functional>
#include <string>

#include "engine/Value.h"

namespace pr {

struct PathSlot {
    bool found = false;
    std::string error;
    Value value;
    // Null when the path is read-only; false when the value has the wrong type.
    std::function<bool(const Value&)> write;
};

}  // namespace pr
