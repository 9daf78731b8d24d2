// Maps the C++ type of a registered member to its TypeDesc and converts it to and from a Value.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Value.h"

namespace pr {

// Each specialization answers the same three questions: desc() names the kind, toValue() packs a
// member, and fromValue() unpacks one. fromValue() returns false when the Value does not fit, and
// writes its target only once the whole input has been accepted, so a refused value leaves the
// member as it was. Integers and enumerations travel as double, like floating-point members, and
// lists hand each element to the traits of the element type. The general template is only
// declared, so using a type with no specialization fails to compile.
template <class T, class = void>
struct FieldTraits;

// A float member widens to double and narrows on the way back, so reading 0.1 into a float stores
// about 0.100000001.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static TypeDesc desc() { return TypeDesc::of(TypeDesc::Kind::Number); }
    static Value toValue(T x) { return static_cast<double>(x); }
    static bool fromValue(const Value& v, T& out) {
        const double* d = v.as<double>();
        if (!d) return false;
        out = static_cast<T>(*d);
        return true;
    }
};

template <>
struct FieldTraits<int> {
    static TypeDesc desc() { return TypeDesc::of(TypeDesc::Kind::Integer); }
    static Value toValue(int x) { return static_cast<double>(x); }
    static bool fromValue(const Value& v, int& out) {
        const double* d = v.as<double>();
        // The range is tested before the cast because converting a double that does not fit an int
        // is undefined. For a 32-bit int, 3.0 gives 3, while 2.5, 3e9, NaN and the infinities are
        // refused.
        if (!d || !std::isfinite(*d) || *d != std::floor(*d) || *d < std::numeric_limits<int>::min() ||
            *d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(*d);
        return true;
    }
};

// Enumerations are written as their integer values (scene files and scripts use the numbers).
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static TypeDesc desc() { return TypeDesc::of(TypeDesc::Kind::Integer); }
    static Value toValue(E x) { return static_cast<double>(static_cast<std::underlying_type_t<E>>(x)); }
    // Going through the int reader refuses fractions and out-of-range numbers; a whole number is
    // accepted whether or not an enumerator has that value.
    static bool fromValue(const Value& v, E& out) {
        int n = 0;
        if (!FieldTraits<int>::fromValue(v, n)) return false;
        out = static_cast<E>(n);
        return true;
    }
};

// Shared by types that a Value holds as they are. It has no desc(), so each type deriving from it
// must add its own kind.
template <class T>
struct PlainFieldTraits {
    static Value toValue(const T& x) { return x; }
    static bool fromValue(const Value& v, T& out) {
        // No conversion is tried here: the Value must already hold a T.
        const T* p = v.as<T>();
        if (!p) return false;
        out = *p;
        return true;
    }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {
    static TypeDesc desc() { return TypeDesc::of(TypeDesc::Kind::Bool); }
};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
    static TypeDesc desc() { return TypeDesc::of(TypeDesc::Kind::Text); }
};
template <>
struct FieldTraits<Color> : PlainFieldTraits<Color> {
    static TypeDesc desc() { return TypeDesc::of(TypeDesc::Kind::Color); }
};
template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3> {
    static TypeDesc desc() { return TypeDesc::of(TypeDesc::Kind::Vec3); }
};

template <>
struct FieldTraits<Ref<SceneObject>> {
    static TypeDesc desc() { return TypeDesc::of(TypeDesc::Kind::Object); }
    static Value toValue(const Ref<SceneObject>& r) {
        if (SceneObject* o = r.get()) return o;
        return {};
    }
    static bool fromValue(const Value& v, Ref<SceneObject>& out) {
        // None is a valid input that clears the reference, so it counts as success; the comma
        // assigns null first and then returns true.
        if (v.isNone()) return out = nullptr, true;
        SceneObject* const* p = v.as<SceneObject*>();
        if (!p) return false;
        out = *p;
        return true;
    }
};

template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    // Lets code that holds only the TypeDesc test a component without knowing C. Classes derived
    // from C pass, and a null pointer does not.
    static bool accepts(const Component* c) { return dynamic_cast<const C*>(c) != nullptr; }
    static TypeDesc desc() {
        TypeDesc d = TypeDesc::of(TypeDesc::Kind::Component);
        d.componentType = &typeid(C);
        d.acceptsComponent = &accepts;
        return d;
    }
    static Value toValue(const Ref<C>& r) {
        // Stored as the base pointer because fromValue() asks the Value for a Component*, not a
        // C*.
        if (C* c = r.get()) return static_cast<Component*>(c);
        return {};
    }
    static bool fromValue(const Value& v, Ref<C>& out) {
        if (v.isNone()) return out = nullptr, true;
        Component* const* p = v.as<Component*>();
        if (!p) return false;
        // A component of another class is refused, and so is a null Component*; only None clears
        // the reference.
        C* c = dynamic_cast<C*>(*p);
        if (!c) return false;
        out = c;
        return true;
    }
};

template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static TypeDesc desc() {
        TypeDesc d = TypeDesc::of(TypeDesc::Kind::Asset);
        // The asset class must provide kKind, or its members cannot be described.
        d.refName = A::kKind;
        return d;
    }
    static Value toValue(const std::shared_ptr<A>& a) {
        if (a) return Value::AssetPtr(a);
        return {};
    }
    static bool fromValue(const Value& v, std::shared_ptr<A>& out) {
        if (v.isNone()) return out = nullptr, true;
        const Value::AssetPtr* p = v.as<Value::AssetPtr>();
        if (!p) return false;
        // The cast pointer shares ownership with the one in the Value, so the member keeps the
        // asset alive by itself.
        auto a = std::dynamic_pointer_cast<A>(*p);
        if (!a) return false;
        out = std::move(a);
        return true;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static TypeDesc desc() {
        TypeDesc d = TypeDesc::of(TypeDesc::Kind::List);
        // Nesting recurses: a vector of vectors of int is described as List of List of Integer.
        d.element = std::make_shared<TypeDesc>(FieldTraits<E>::desc());
        return d;
    }
    static Value toValue(const std::vector<E>& xs) {
        Value::List out;
        out.reserve(xs.size());
        for (const auto& x : xs) out.push_back(FieldTraits<E>::toValue(x));
        return out;
    }
    static bool fromValue(const Value& v, std::vector<E>& out) {
        const Value::List* l = v.as<Value::List>();
        if (!l) return false;
        // Elements are read into a temporary, so reading [1, 2.5] into a vector of int fails at
        // the second element and leaves the old list whole. An empty list succeeds and empties the
        // member.
        std::vector<E> tmp(l->size());
        for (std::size_t i = 0; i < l->size(); ++i)
            if (!FieldTraits<E>::fromValue((*l)[i], tmp[i])) return false;
        out = std::move(tmp);
        return true;
    }
};

}  // namespace pr
