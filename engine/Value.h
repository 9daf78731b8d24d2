// A dynamically typed member value, as scene files and session scripts read and write it.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace pr {

class SceneObject;
class Component;
struct ClassInfo;

struct Value {
    using List = std::vector<Value>;
    using AssetPtr = std::shared_ptr<Asset>;
    // An instance of a registered class that is not a component (a record reached through a static).
    struct Plain {
        const ClassInfo* cls = nullptr;
        void* self = nullptr;
        bool operator==(const Plain&) const = default;
    };
    std::variant<std::monostate, double, bool, std::string, Color, Vec3, List, SceneObject*, Component*, AssetPtr,
                 Plain>
        v;

    Value() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Value>>>
    Value(T&& x) : v(std::forward<T>(x)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v); }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&v);
    }
};

inline bool operator==(const Value& a, const Value& b) {
    return a.v == b.v;
}

// The shape of a member, used to decode scene values and to check script writes.
struct TypeDesc {
    enum class Kind { Number, Integer, Bool, Text, Color, Vec3, List, Object, Component, Asset };
    Kind kind = Kind::Number;
    std::shared_ptr<const TypeDesc> element;  // for lists
    std::string refName;                      // component class or asset kind, for messages and checks
    bool (*acceptsComponent)(const Component*) = nullptr;
    const std::type_info* componentType = nullptr;

    std::string describe() const;
    static TypeDesc of(Kind k) {
        TypeDesc d;
        d.kind = k;
        return d;
    }
};

}  // namespace pr
