// Class lookups by name and by C++ type, and the descriptions used in content error messages.
#include "engine/ClassRegistry.h"

#include <cassert>

#include "engine/EngineClasses.h"

namespace pr {

// Keeps one record per registered class and answers lookups by content name, by C++ type and, for
// members, along the chain of base classes. The name map owns the records, while the type map and
// the ordered list only point at them. Base links resolve through global(), so climbing to a base
// relies on that one registry even when the search began from a record in hand.
ClassRegistry& ClassRegistry::global() {
    // Built on first use, so game classes registering at static-init time always find it ready.
    static ClassRegistry* reg = [] {
        auto* r = new ClassRegistry();
        // Takes the new registry directly, since calling global() here would re-enter the
        // initialisation of its own static.
        registerEngineClasses(*r);
        return r;
    }();
    return *reg;
}

ClassInfo& ClassRegistry::insert(const std::string& name, const std::type_info& type) {
    // Names must be unique: replacing an entry would free a record that the type map and the
    // ordered list still point to.
    assert(!byName_.count(name) && "class registered twice");
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    ClassInfo* raw = info.get();
    byName_[name] = std::move(info);
    byType_[std::type_index(type)] = raw;
    order_.push_back(raw);
    return *raw;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

namespace {
template <class T>
const T* findIn(const ClassInfo* c, const std::vector<T> ClassInfo::*list, const std::string& n) {
    // Starts at the most derived class, so its entry hides a base's entry of the same name. The
    // result points into the class's own vector and holds only until that list grows.
    for (; c; c = c->base())
        for (const T& x : c->*list)
            if (x.name == n) return &x;
    return nullptr;
}
}  // namespace

const FieldInfo* ClassInfo::field(const std::string& n) const {
    return findIn(this, &ClassInfo::fields, n);
}
const FieldInfo* ClassInfo::staticField(const std::string& n) const {
    return findIn(this, &ClassInfo::statics, n);
}
const OpInfo* ClassInfo::op(const std::string& n) const {
    return findIn(this, &ClassInfo::ops, n);
}
const OpInfo* ClassInfo::staticOp(const std::string& n) const {
    return findIn(this, &ClassInfo::staticOps, n);
}
const RoutineInfo* ClassInfo::routine(const std::string& n) const {
    return findIn(this, &ClassInfo::routines, n);
}
const ClassInfo* ClassInfo::base() const {
    // A failed lookup is not remembered, so a base that registers later is still found on the next
    // call.
    if (!base_ && baseType) base_ = ClassRegistry::global().find(*baseType);
    return base_;
}

// A class counts as its own kind; a null other matches nothing.
bool ClassInfo::isA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base())
        if (c == other) return true;
    return false;
}

std::string TypeDesc::describe() const {
    switch (kind) {
        case Kind::Number:
            return "a number";
        case Kind::Integer:
            return "an integer";
        case Kind::Bool:
            return "true or false";
        case Kind::Text:
            return "a text";
        case Kind::Color:
            return "a colour [r, g, b] or [r, g, b, a]";
        case Kind::Vec3:
            return "a vector [x, y, z]";
        case Kind::List:
            // Recurses into the element type, so a list of numbers reads "a list of a number".
            return "a list of " + (element ? element->describe() : std::string("values"));
        case Kind::Object:
            return "an object path";
        case Kind::Component: {
            const ClassInfo* c = componentType ? ClassRegistry::global().find(*componentType) : nullptr;
            return "the path of an object with a " + (c ? c->name : std::string("matching")) + " component";
        }
        case Kind::Asset:
            return "the name of a " + refName + " asset";
    }
    return "a value";
}

}  // namespace pr
