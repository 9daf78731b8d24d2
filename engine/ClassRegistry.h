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
        static_assert(std::is_base_of_v<B, T>);
        info_.base = reg_.find(typeid(B));
        return *this;
    }

    template <class M>
    ClassBuilder& field(const std::string& name, M T::*member) {
        info_.fields.push_back(
            {name, FieldTraits<M>::desc(), false,
             [member](Component* c) { return FieldTraits<M>::toValue(self(c)->*member); },
             [member](Component* c, const Value& v) { return FieldTraits<M>::fromValue(v, self(c)->*member); }});
        return *this;
    }

    // A member read and written through functions, for built-in state that has side effects; a null
    // setter makes it read-only.
    template <class M>
    ClassBuilder& property(const std::string& name, M (T::*getter)() const, void (T::*setter)(M)) {
        info_.fields.push_back(
            {name, FieldTraits<std::decay_t<M>>::desc(), false,
             [getter](Component* c) { return FieldTraits<std::decay_t<M>>::toValue((self(c)->*getter)()); },
             [setter](Component* c, const Value& v) {
                 std::decay_t<M> tmp{};
                 if (!setter || !FieldTraits<std::decay_t<M>>::fromValue(v, tmp)) return false;
                 (self(c)->*setter)(tmp);
                 return true;
             }});
        info_.fields.back().readOnly = setter == nullptr;
        return *this;
    }
    template <class M>
    ClassBuilder& property(const std::string& name, const M& (T::*getter)() const, void (T::*setter)(const M&)) {
        info_.fields.push_back({name, FieldTraits<M>::desc(), false,
                                [getter](Component* c) { return FieldTraits<M>::toValue((self(c)->*getter)()); },
                                [setter](Component* c, const Value& v) {
                                    M tmp{};
                                    if (!setter || !FieldTraits<M>::fromValue(v, tmp)) return false;
                                    (self(c)->*setter)(tmp);
                                    return true;
                                }});
        info_.fields.back().readOnly = setter == nullptr;
        return *this;
    }

    // A class static that other classes share; registered so scripts and tests can read and set it.
    template <class M>
    ClassBuilder& staticField(const std::string& name, M* ptr) {
        info_.statics.push_back({name, FieldTraits<M>::desc(), true,
                                 [ptr](Component*) { return FieldTraits<M>::toValue(*ptr); },
                                 [ptr](Component*, const Value& v) { return FieldTraits<M>::fromValue(v, *ptr); }});
        return *this;
    }

    ClassBuilder& op(const std::string& name, void (T::*fn)()) {
        info_.ops.push_back({name, false, [fn](Component* c, int) { (self(c)->*fn)(); }});
        return *this;
    }
    ClassBuilder& op(const std::string& name, void (T::*fn)(int)) {
        info_.ops.push_back({name, true, [fn](Component* c, int a) { (self(c)->*fn)(a); }});
        return *this;
    }

    ClassBuilder& routine(const std::string& name, Routine (T::*fn)()) {
        info_.routines.push_back({name, false, [fn](Component* c, std::optional<double>) { return (self(c)->*fn)(); }});
        return *this;
    }
    ClassBuilder& routine(const std::string& name, Routine (T::*fn)(float)) {
        info_.routines.push_back({name, true, [fn](Component* c, std::optional<double> a) {
                                      return (self(c)->*fn)(static_cast<float>(a.value_or(0.0)));
                                  }});
        return *this;
    }

private:
    static T* self(Component* c) { return static_cast<T*>(c); }
    ClassRegistry& reg_;
    ClassInfo& info_;
};

template <class T>
ClassBuilder<T> ClassRegistry::add(const std::string& name) {
    ClassInfo& info = insert(name, typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.factory = [] { return std::unique_ptr<Component>(new T()); };
    }
    return ClassBuilder<T>(*this, info);
}

}  // namespace pr

#define PR_CONCAT_INNER(a, b) a##b
#define PR_CONCAT(a, b) PR_CONCAT_INNER(a, b)

// Registers class T under its own name at start-up: PR_REGISTER(llanemove) { c.field("speed", &llanemove::speed); }
#define PR_REGISTER(T)                                                    \
    static void PR_CONCAT(prRegister_, T)(::pr::ClassBuilder<T> & c);     \
    [[maybe_unused]] static const bool PR_CONCAT(prRegistered_, T) = [] { \
        auto builder = ::pr::ClassRegistry::global().add<T>(#T);          \
        PR_CONCAT(prRegister_, T)(builder);                               \
        return true;                                                      \
    }();                                                                  \
    static void PR_CONCAT(prRegister_, T)([[maybe_unused]] ::pr::ClassBuilder<T> & c)
