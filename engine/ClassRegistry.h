// The registry of component classes by the names scene files and scripts use.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/FieldTraits.h"

namespace pr {

template <class T>
class ClassBuilder;

class ClassRegistry {
public:
    // The process-wide registry, with the engine's own classes already in it.
    static ClassRegistry& global();

    template <class T>
    ClassBuilder<T> add(const std::string& name);

    const ClassInfo* find(const std::string& name) const;
    const ClassInfo* find(const std::type_info& type) const;
    const std::vector<const ClassInfo*>& all() const { return order_; }

private:
    ClassInfo& insert(const std::string& name, const std::type_info& type);
    std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::map<std::type_index, ClassInfo*> byType_;
    std::vector<const ClassInfo*> order_;
};

template <class T>
class ClassBuilder {
public:
    ClassBuilder(ClassRegistry& reg, ClassInfo& info) : reg_(reg), info_(info) {}

    // Inherits the members, operations and routines registered for B.
    template <class B>
    ClassBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<Component, T>, "bases are for component classes");
        info_.baseType = &typeid(B);
        return *this;
    }

    template <class M>
    ClassBuilder& field(const std::string& name, M T::*member) {
        info_.fields.push_back(
            {name, FieldTraits<M>::desc(), false,
             [member](InstancePtr c) { return FieldTraits<M>::toValue(self(c)->*member); },
             [member](InstancePtr c, const Value& v) { return FieldTraits<M>::fromValue(v, self(c)->*member); }});
        return *this;
    }

    // A member read and written through functions, for state whose writes have side effects; a null setter
    // makes it read-only.
    template <class M>
    ClassBuilder& property(const std::string& name, M (T::*getter)() const, void (T::*setter)(M)) {
        using D = std::decay_t<M>;
        info_.fields.push_back({name, FieldTraits<D>::desc(), false,
                                [getter](InstancePtr c) { return FieldTraits<D>::toValue((self(c)->*getter)()); },
                                [setter](InstancePtr c, const Value& v) {
                                    D tmp{};
                                    if (!setter || !FieldTraits<D>::fromValue(v, tmp)) return false;
                                    (self(c)->*setter)(tmp);
                                    return true;
                                }});
        info_.fields.back().readOnly = setter == nullptr;
        return *this;
    }
    template <class M>
    ClassBuilder& property(const std::string& name, const M& (T::*getter)() const, void (T::*setter)(const M&)) {
        info_.fields.push_back({name, FieldTraits<M>::desc(), false,
                                [getter](InstancePtr c) { return FieldTraits<M>::toValue((self(c)->*getter)()); },
                                [setter](InstancePtr c, const Value& v) {
                                    M tmp{};
                                    if (!setter || !FieldTraits<M>::fromValue(v, tmp)) return false;
                                    (self(c)->*setter)(tmp);
                                    return true;
                                }});
        info_.fields.back().readOnly = setter == nullptr;
        return *this;
    }
    // State a test needs to see but nothing outside the class may change.
    template <class M>
    ClassBuilder& readOnly(const std::string& name, M (T::*getter)() const) {
        return property<M>(name, getter, nullptr);
    }

    // A class static that other classes share; registered so scripts and tests can read and set it.
    template <class M>
    requires(!std::is_function_v<M>) ClassBuilder& staticField(const std::string& name, M* ptr) {
        return staticField(name, [ptr]() -> M& { return *ptr; });
    }
    // A static that lives somewhere else (the engine's run state): REF returns the variable to read and write.
    template <class F>
    requires std::is_invocable_v<F> ClassBuilder& staticField(const std::string& name, F ref) {
        using M = std::remove_reference_t<std::invoke_result_t<F>>;
        static_assert(std::is_lvalue_reference_v<std::invoke_result_t<F>>, "a static accessor returns a reference");
        info_.statics.push_back({name, FieldTraits<std::remove_const_t<M>>::desc(), true,
                                 [ref](InstancePtr) { return FieldTraits<std::remove_const_t<M>>::toValue(ref()); },
                                 [ref](InstancePtr, const Value& v) {
                                     if constexpr (std::is_const_v<M>) {
                                         return false;
                                     } else {
                                         return FieldTraits<M>::fromValue(v, ref());
                                     }
                                 }});
        info_.statics.back().readOnly = std::is_const_v<M>;
        return *this;
    }
    // A read-only static computed by GET (a class-wide question such as "may ads be shown").
    template <class F>
    requires std::is_invocable_v<F> ClassBuilder& staticValue(const std::string& name, F get) {
        using M = std::decay_t<std::invoke_result_t<F>>;
        info_.statics.push_back({name, FieldTraits<M>::desc(), true,
                                 [get](InstancePtr) { return FieldTraits<M>::toValue(get()); },
                                 [](InstancePtr, const Value&) { return false; }});
        info_.statics.back().readOnly = true;
        return *this;
    }
    // A read-only static that yields an instance (a component, or a record of a registered plain class) or none,
    // so a path can go on through its members: "Preferences.Instance.Level".
    template <class F>
    requires std::is_invocable_v<F> ClassBuilder& staticInstance(const std::string& name, F get) {
        ClassRegistry* reg = &reg_;
        info_.statics.push_back({name, TypeDesc::of(TypeDesc::Kind::Object), true,
                                 [get, reg](InstancePtr) -> Value {
                                     auto* p = addressOf(get());
                                     using P = std::remove_pointer_t<decltype(p)>;
                                     if (!p) return {};
                                     if constexpr (std::is_base_of_v<Component, P>) {
                                         // A component needs no registry to be reached (clang warns of the capture).
                                         (void)reg;
                                         return Value(static_cast<Component*>(p));
                                     } else {
                                         return Value::Plain{reg->find(typeid(P)), static_cast<void*>(p)};
                                     }
                                 },
                                 [](InstancePtr, const Value&) { return false; }});
        info_.statics.back().readOnly = true;
        return *this;
    }

    ClassBuilder& op(const std::string& name, void (T::*fn)()) {
        info_.ops.push_back({name, false, false, [fn](InstancePtr c, int) { (self(c)->*fn)(); }});
        return *this;
    }
    // An operation with an answer, callable from scripts and buttons; the answer is dropped there.
    ClassBuilder& op(const std::string& name, bool (T::*fn)()) {
        info_.ops.push_back({name, false, false, [fn](InstancePtr c, int) { (void)(self(c)->*fn)(); }});
        return *this;
    }
    ClassBuilder& op(const std::string& name, void (T::*fn)(int)) {
        info_.ops.push_back({name, true, false, [fn](InstancePtr c, int a) { (self(c)->*fn)(a); }});
        return *this;
    }
    // A static operation, for `call CLASS.OP` in scripts; it needs no instance.
    ClassBuilder& staticOp(const std::string& name, void (*fn)()) {
        info_.staticOps.push_back({name, false, true, [fn](InstancePtr, int) { fn(); }});
        return *this;
    }
    ClassBuilder& staticOp(const std::string& name, void (*fn)(int)) {
        info_.staticOps.push_back({name, true, true, [fn](InstancePtr, int a) { fn(a); }});
        return *this;
    }

    ClassBuilder& routine(const std::string& name, Routine (T::*fn)()) {
        info_.routines.push_back(
            {name, false, [fn](InstancePtr c, std::optional<double>) { return (self(c)->*fn)(); }});
        return *this;
    }
    ClassBuilder& routine(const std::string& name, Routine (T::*fn)(float)) {
        info_.routines.push_back({name, true, [fn](InstancePtr c, std::optional<double> a) {
                                      return (self(c)->*fn)(static_cast<float>(a.value_or(0.0)));
                                  }});
        return *this;
    }

private:
    static T* self(InstancePtr c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(c.p));
        else
            return static_cast<T*>(c.p);
    }
    template <class P>
    static P* addressOf(P* p) {
        return p;
    }
    template <class P>
    requires(!std::is_pointer_v<P>) static P* addressOf(P& p) { return &p; }
    ClassRegistry& reg_;
    ClassInfo& info_;
};

template <class T>
ClassBuilder<T> ClassRegistry::add(const std::string& name) {
    ClassInfo& info = insert(name, typeid(T));
    info.plain = !std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.factory = [] { return std::unique_ptr<Component>(new T()); };
    }
    return ClassBuilder<T>(*this, info);
}

}  // namespace pr

#define PR_CONCAT_INNER(a, b) a##b
#define PR_CONCAT(a, b) PR_CONCAT_INNER(a, b)

// Registers C++ class T under the content name NAME that scenes, scripts and logs use:
// PR_REGISTER_AS(LaneCar, "llanemove") { c.field("sped", &LaneCar::speed); }
#define PR_REGISTER_AS(T, NAME)                                           \
    static void PR_CONCAT(prRegister_, T)(::pr::ClassBuilder<T> & c);     \
    [[maybe_unused]] static const bool PR_CONCAT(prRegistered_, T) = [] { \
        auto builder = ::pr::ClassRegistry::global().add<T>(NAME);        \
        PR_CONCAT(prRegister_, T)(builder);                               \
        return true;                                                      \
    }();                                                                  \
    static void PR_CONCAT(prRegister_, T)([[maybe_unused]] ::pr::ClassBuilder<T> & c)

// Registers class T under its own name: PR_REGISTER(llanemove) { c.field("sped", &llanemove::sped); }
#define PR_REGISTER(T) PR_REGISTER_AS(T, #T)
