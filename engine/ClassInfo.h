// What the registry knows of one component class: its factory, members, statics, operations and routines.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Value.h"

namespace pr {

class Component;

struct FieldInfo {
    std::string name;
    TypeDesc type;
    // Statics ignore the component argument.
    bool isStatic = false;
    std::function<Value(Component*)> get;
    // False when the value has the wrong type.
    std::function<bool(Component*, const Value&)> set;
    // Read-only members refuse every write (set returns false).
    bool readOnly = false;
};

struct OpInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component*, int)> call;
};

struct RoutineInfo {
    std::string name;
    bool takesArg = false;
    std::function<Routine(Component*, std::optional<double>)> make;
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> statics;
    std::vector<OpInfo> ops;
    std::vector<RoutineInfo> routines;

    // Lookups search this class, then its bases.
    const FieldInfo* field(const std::string& n) const;
    const FieldInfo* staticField(const std::string& n) const;
    const OpInfo* op(const std::string& n) const;
    const RoutineInfo* routine(const std::string& n) const;
    bool isA(const ClassInfo* other) const;
};

}  // namespace pr
