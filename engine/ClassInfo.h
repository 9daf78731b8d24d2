// What the registry knows of one class: its factory, members, statics, operations and routines.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Routine.h"
#include "engine/Value.h"

namespace pr {

class Component;

// The instance a member or operation works on: a component, or the object of a plain class. Components convert
// implicitly (through Component*, so the address is always the component's); statics get none.
struct InstancePtr {
    InstancePtr() = default;
    InstancePtr(std::nullptr_t) {}
    InstancePtr(Component* c) : p(c) {}
    static InstancePtr plain(void* self) {
        InstancePtr i;
        i.p = self;
        return i;
    }
    void* p = nullptr;
};

struct FieldInfo {
    std::string name;
    TypeDesc type;
    bool isStatic = false;
    std::function<Value(InstancePtr)> get;
    // False when the value has the wrong type.
    std::function<bool(InstancePtr, const Value&)> set;
    // Read-only members refuse every write (set returns false).
    bool readOnly = false;
};

struct OpInfo {
    std::string name;
    bool takesInt = false;
    bool isStatic = false;
    std::function<void(InstancePtr, int)> call;
};

struct RoutineInfo {
    std::string name;
    bool takesArg = false;
    std::function<Routine(InstancePtr, std::optional<double>)> make;
};

struct ClassInfo {
    // The name scene files, scripts and logs use (it may differ from the C++ name).
    std::string name;
    // The registered base class, looked up on first use: classes register in whatever order static
    // initialisation runs, so a base may come after the classes that name it.
    const std::type_info* baseType = nullptr;
    const ClassInfo* base() const;
    // Not a component: never placed in a scene, reached through its statics.
    bool plain = false;
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> statics;
    std::vector<OpInfo> ops;
    std::vector<OpInfo> staticOps;
    std::vector<RoutineInfo> routines;

    // Lookups search this class, then its bases.
    const FieldInfo* field(const std::string& n) const;
    const FieldInfo* staticField(const std::string& n) const;
    const OpInfo* op(const std::string& n) const;
    const OpInfo* staticOp(const std::string& n) const;
    const RoutineInfo* routine(const std::string& n) const;
    bool isA(const ClassInfo* other) const;

private:
    mutable const ClassInfo* base_ = nullptr;
};

}  // namespace pr
