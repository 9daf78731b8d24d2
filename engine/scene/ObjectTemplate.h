// An object template: the data of one object tree, cloned at a position and rotation.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Asset.h"

namespace pr {

class ObjectTemplate : public Asset {
public:
    static constexpr const char* kKind = "template";
    const char* kind() const override { return kKind; }

    std::string file;     // for error messages
    nlohmann::json root;  // the object description, checked when the template was loaded
};

}  // namespace pr
