// Each step of a path turns the current slot into the next one and chains the write back to the owner.
#include "engine/script/ScriptPath.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace pr {

namespace {

// Digits only, within an int: a sign, spaces or a number too big to hold are no index.
bool plainIndex(const std::string& text, int& out) {
    // The first character is tested by hand because from_chars would accept a leading minus. It
    // reports a number too big for int through ec, and the ptr test refuses trailing text such as
    // `12a`.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// One step after the class name: a member called name, or, when index is true, the list position
// at.
struct Step {
    bool index = false;
    std::string name;
    long at = 0;
};

// Splits `Shop#1.items[2].x` into the root `Shop#1` and the steps items, 2 and x; the instance
// number stays in the root for resolve to read. The error returns use the comma operator: they set
// the message, then return false.
bool splitPath(const std::string& path, std::string& root, std::vector<Step>& steps, std::string& error) {
    std::size_t i = 0;
    while (i < path.size() && path[i] != '.' && path[i] != '[') root += path[i++];
    if (root.empty()) return error = "a path starts with a class name", false;
    while (i < path.size()) {
        if (path[i] == '.') {
            Step s;
            ++i;
            while (i < path.size() && path[i] != '.' && path[i] != '[') s.name += path[i++];
            if (s.name.empty()) return error = "empty member name", false;
            steps.push_back(s);
        } else if (path[i] == '[') {
            std::size_t close = path.find(']', i);
            if (close == std::string::npos) return error = "missing ']'", false;
            std::string num = path.substr(i + 1, close - i - 1);
            int v = 0;
            if (!plainIndex(num, v)) return error = "bad list index '" + num + "'", false;
            Step s;
            s.index = true;
            s.at = v;
            steps.push_back(s);
            i = close + 1;
        } else {
            // Reached only after a `]`, since names run up to the next `.` or `[`. It refuses
            // paths such as `items[0]x`.
            return error = "unexpected character in path", false;
        }
    }
    return true;
}

PathSlot fromField(const FieldInfo& f, InstancePtr c) {
    PathSlot s;
    s.found = true;
    s.value = f.get(c);
    // The write keeps a reference to f and a copy of the instance handle, with no check that
    // either still exists. Use the slot while the field's class info and the instance are alive.
    if (!f.readOnly) s.write = [&f, c](const Value& v) { return f.set(c, v); };
    return s;
}

// Leaves write null, which is what marks a slot as read-only. Some callers start from this and add
// a write afterwards.
PathSlot readOnly(Value v) {
    PathSlot s;
    s.found = true;
    s.value = std::move(v);
    return s;
}

// Looks m up among the members built into objects. The writes hold a Ref, not the bare pointer,
// and test it before use, so they refuse when it no longer refers to an object. An unknown name
// comes back with found false and no error text, because the callers then try componentOf, which
// supplies the message.
PathSlot objectMember(SceneObject* o, const std::string& m) {
    Ref<SceneObject> ref(o);
    PathSlot s;
    s.found = true;
    if (m == "active" || m == "activeSelf") {
        s.value = o->activeSelf();
        s.write = [ref](const Value& v) {
            // as gives null when the value holds another type, so a wrong type is refused and not
            // converted.
            const bool* b = v.as<bool>();
            if (!b || !ref) return false;
            ref->setActive(*b);
            return true;
        };
    } else if (m == "activeInHierarchy") {
        s.value = o->activeInHierarchy();
    } else if (m == "name" || m == "tag") {
        s.value = m == "name" ? o->name : o->tag;
        s.write = [ref, m](const Value& v) {
            const std::string* t = v.as<std::string>();
            if (!t || !ref) return false;
            (m == "name" ? ref->name : ref->tag) = *t;
            return true;
        };
    } else if (m == "layer") {
        s.value = static_cast<double>(o->layer());
        s.write = [ref](const Value& v) {
            const double* d = v.as<double>();
            // Layers run from 0 to 31. The cast then drops any fraction, so 4.7 sets layer 4,
            // while 31.5 is refused.
            if (!d || !ref || *d < 0 || *d > 31) return false;
            ref->setLayer(static_cast<int>(*d));
            return true;
        };
    } else if (m == "position" || m == "localPosition" || m == "localScale") {
        Transform& t = o->transform();
        s.value = m == "position" ? t.position() : (m == "localPosition" ? t.localPosition() : t.localScale());
        s.write = [ref, m](const Value& v) {
            const Vec3* p = v.as<Vec3>();
            if (!p || !ref) return false;
            Transform& tr = ref->transform();
            if (m == "position") tr.setPosition(*p);
            if (m == "localPosition") tr.setLocalPosition(*p);
            if (m == "localScale") tr.setLocalScale(*p);
            return true;
        };
    } else if (m == "rotation") {
        // Read and written as Euler angles but stored as a quaternion, so the angles read back
        // after a write may differ from those given while meaning the same rotation.
        s.value = o->transform().rotation().eulerAngles();
        s.write = [ref](const Value& v) {
            const Vec3* p = v.as<Vec3>();
            if (!p || !ref) return false;
            ref->transform().setRotation(Quat::euler(*p));
            return true;
        };
    } else if (m == "childCount") {
        s.value = static_cast<double>(o->childCount());
    } else if (m == "parent") {
        // With no parent the value is none and the slot still counts as found, so `print` shows
        // none, and a further step reports a read through a none reference.
        s.value = o->parent() ? Value(o->parent()) : Value();
    } else {
        s.found = false;
    }
    return s;
}

// Fields win over class names: the first loop goes through all the components before m is tried as
// a class.
PathSlot componentOf(SceneObject* o, const std::string& m) {
    // A member no object has: the first component of the object that has it, or a component by class name.
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->component(i);
        if (const ClassInfo* ci = c->classInfo())
            if (const FieldInfo* f = ci->field(m)) return fromField(*f, c);
    }
    if (const ClassInfo* cls = ClassRegistry::global().find(m))
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            // isA lets a base class name find a component of a derived class. The component itself
            // cannot be replaced, but its fields can still be written through the next step.
            if (c->classInfo() && c->classInfo()->isA(cls)) return readOnly(c);
        }
    PathSlot s;
    s.error = "object '" + o->path() + "' has no member '" + m + "'";
    return s;
}

// Picks the members to offer by the type the current value holds. A type that lacks m falls
// through to the shared error at the end. For a component the order is its own fields, `enabled`
// and `object`, the members of its object, then the other components, so an earlier match hides a
// later one.
PathSlot member(const PathSlot& cur, const std::string& m) {
    PathSlot s;
    const Value& v = cur.value;
    // Makes a slot for one part of a vector or colour. A part cannot be stored alone, so the write
    // changes a copy of the whole value and passes that to the owner: with position at (1, 2, 3),
    // setting `position.y` to 5 writes (1, 5, 3). The copy dates from when the path was resolved,
    // so a change to the other parts in between would be undone. Without a write on the owner, the
    // part is read-only too.
    auto sub = [&](float cur3, auto apply) {
        PathSlot r = readOnly(static_cast<double>(cur3));
        if (cur.write) {
            auto parentWrite = cur.write;
            Value parentValue = cur.value;
            r.write = [parentWrite, parentValue, apply](const Value& nv) {
                const double* d = nv.as<double>();
                if (!d) return false;
                Value copy = parentValue;
                apply(copy, static_cast<float>(*d));
                return parentWrite(copy);
            };
        }
        return r;
    };
    if (const Vec3* p = v.as<Vec3>()) {
        if (m == "x") return sub(p->x, [](Value& c, float f) { std::get<Vec3>(c.v).x = f; });
        if (m == "y") return sub(p->y, [](Value& c, float f) { std::get<Vec3>(c.v).y = f; });
        if (m == "z") return sub(p->z, [](Value& c, float f) { std::get<Vec3>(c.v).z = f; });
    }
    if (const Color* c = v.as<Color>()) {
        if (m == "r") return sub(c->r, [](Value& x, float f) { std::get<Color>(x.v).r = f; });
        if (m == "g") return sub(c->g, [](Value& x, float f) { std::get<Color>(x.v).g = f; });
        if (m == "b") return sub(c->b, [](Value& x, float f) { std::get<Color>(x.v).b = f; });
        if (m == "a") return sub(c->a, [](Value& x, float f) { std::get<Color>(x.v).a = f; });
    }
    if (const Value::List* l = v.as<Value::List>()) {
        if (m == "count") return readOnly(static_cast<double>(l->size()));
    }
    if (const std::string* t = v.as<std::string>()) {
        // The size of the std::string, so text in UTF-8 counts bytes and not characters.
        if (m == "length") return readOnly(static_cast<double>(t->size()));
    }
    if (SceneObject* const* o = v.as<SceneObject*>()) {
        PathSlot r = objectMember(*o, m);
        return r.found ? r : componentOf(*o, m);
    }
    if (const Value::Plain* pl = v.as<Value::Plain>()) {
        // A record has no object behind it, so only its own fields can be named. A null cls skips
        // the lookup and ends in the error below.
        if (pl->cls)
            if (const FieldInfo* f = pl->cls->field(m)) return fromField(*f, InstancePtr::plain(pl->self));
        s.error = "no member '" + m + "' on " + ScriptPath::format(v);
        return s;
    }
    if (Component* const* cp = v.as<Component*>()) {
        Component* c = *cp;
        if (const ClassInfo* ci = c->classInfo())
            if (const FieldInfo* f = ci->field(m)) return fromField(*f, c);
        if (m == "enabled") {
            Ref<Component> ref(c);
            // Comes after the field lookup, so a class that registers its own `enabled` field is
            // read and written through that instead.
            PathSlot r = readOnly(c->enabled());
            r.write = [ref](const Value& nv) {
                const bool* b = nv.as<bool>();
                if (!b || !ref) return false;
                ref->setEnabled(*b);
                return true;
            };
            return r;
        }
        if (m == "object") return readOnly(&c->object());
        PathSlot r = objectMember(&c->object(), m);
        return r.found ? r : componentOf(&c->object(), m);
    }
    if (const Value::AssetPtr* a = v.as<Value::AssetPtr>()) {
        if (m == "name") return readOnly((*a)->name);
        if (auto tex = std::dynamic_pointer_cast<Texture>(*a)) {
            if (m == "width") return readOnly(static_cast<double>(tex->width));
            if (m == "height") return readOnly(static_cast<double>(tex->height));
        }
        if (auto mat = std::dynamic_pointer_cast<Material>(*a)) {
            PathSlot r = readOnly(m == "color" ? mat->color : (m == "emission" ? mat->emission : mat->getColor(m)));
            // A name starting with `_` is accepted even when the material has no such colour yet,
            // so a script can set one for the first time. Other unknown names fall through to the
            // error.
            if (m == "color" || m == "emission" || mat->hasColor(m) || m.starts_with("_")) {
                // Holds the material by shared pointer, so it stays alive as long as the slot
                // does.
                r.write = [mat, m](const Value& nv) {
                    const Color* c = nv.as<Color>();
                    if (!c) return false;
                    if (m == "color")
                        mat->color = *c;
                    else if (m == "emission")
                        mat->emission = *c;
                    else
                        mat->setColor(m, *c);
                    return true;
                };
                return r;
            }
        }
    }
    if (v.isNone()) {
        s.error = "'" + m + "' read through a reference that is none";
        return s;
    }
    s.error = "no member '" + m + "' on " + ScriptPath::format(v);
    return s;
}

// Gives one entry of a list. Only the upper end is tested, because plainIndex has already refused
// negative numbers.
PathSlot element(const PathSlot& cur, long at) {
    PathSlot s;
    const Value::List* l = cur.value.as<Value::List>();
    if (!l) return s.error = "[" + std::to_string(at) + "] used on something that is not a list", s;
    if (at >= static_cast<long>(l->size()))
        return s.error = "index " + std::to_string(at) + " past the end of a list of " + std::to_string(l->size()), s;
    s = readOnly((*l)[static_cast<std::size_t>(at)]);
    if (cur.write) {
        auto parentWrite = cur.write;
        Value::List copy = *l;
        // Writes the whole list back with one entry replaced: setting [1] of a list 10, 20, 30 to
        // 5 stores 10, 5, 30. Writes nest, so `items[0].x` rebuilds the vector, then the list,
        // then sets the field. The lambda is mutable because it edits its captured copy.
        s.write = [parentWrite, copy, at](const Value& nv) mutable {
            copy[static_cast<std::size_t>(at)] = nv;
            return parentWrite(Value(copy));
        };
    }
    return s;
}

}  // namespace

// With k below 0, finds the first component that is active and enabled. Otherwise it finds number
// k, counting from 0 and including inactive ones, so `#1` keeps its meaning when the first is
// switched off. Derived classes match as well. Null when there is none.
Component* ScriptPath::findInstance(Engine& engine, const ClassInfo* cls, int k) {
    Component* found = nullptr;
    int seen = 0;
    engine.world().forEachObject([&](SceneObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.component(i);
            if (!c->classInfo() || !c->classInfo()->isA(cls)) continue;
            // seen goes up only when k is 0 or more. For k = 1 the first match compares 0 and
            // moves on, the second compares 1 and is taken.
            if (k < 0 ? c->activeAndEnabled() : seen++ == k) {
                found = c;
                // Returning false from the callback ends the walk over the objects.
                return false;
            }
        }
        return true;
    });
    return found;
}

// Uses the same test as findInstance with a negative k, so a count of 0 means that search finds
// nothing.
int ScriptPath::countActive(Engine& engine, const ClassInfo* cls) {
    int n = 0;
    engine.world().forEachObject([&](SceneObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.component(i);
            if (c->classInfo() && c->classInfo()->isA(cls) && c->activeAndEnabled()) ++n;
        }
        return true;
    });
    return n;
}

// Finds a starting slot, either a static field or a component, then applies the steps one by one,
// each replacing the slot with the one it leads to. Every failure returns a slot with found false
// and a message in error.
PathSlot ScriptPath::resolve(Engine& engine, const std::string& path) {
    PathSlot s;
    std::string root;
    std::vector<Step> steps;
    if (!splitPath(path, root, steps, s.error)) return s;
    int k = -1;
    // `Shop#1` asks for instance 1 of Shop; without a `#`, k stays -1 and means the first active
    // one. A bare `Shop#` is refused, since an empty text is no index.
    if (auto hash = root.find('#'); hash != std::string::npos) {
        if (!plainIndex(root.substr(hash + 1), k)) return s.error = "bad instance number in '" + root + "'", s;
        root = root.substr(0, hash);
    }
    const ClassInfo* cls = ClassRegistry::global().find(root);
    if (!cls) return s.error = "unknown class '" + root + "'", s;
    std::size_t first = 0;
    // A static field is tried first and hides an instance member of the same name. Writing an
    // instance number skips this and goes to the instance.
    if (k < 0 && !steps.empty() && !steps[0].index)
        if (const FieldInfo* st = cls->staticField(steps[0].name)) {
            s = fromField(*st, nullptr);
            first = 1;
        }
    // A plain class has no components to search for, so without a matching static the path ends
    // here.
    if (first == 0 && cls->plain) {
        if (steps.empty() || steps[0].index) return s.error = root + " is not a component: name one of its statics", s;
        return s.error = root + " has no static '" + steps[0].name + "'", s;
    }
    if (first == 0) {
        Component* c = findInstance(engine, cls, k);
        if (!c) return s.error = k < 0 ? "no active " + root : "no instance " + root + "#" + std::to_string(k), s;
        s = readOnly(c);
    }
    // first is 1 when a static field used up the first step, so that step is not applied twice.
    // The first step that fails ends the walk, and its message is the one reported.
    for (std::size_t i = first; i < steps.size(); ++i) {
        s = steps[i].index ? element(s, steps[i].at) : member(s, steps[i].name);
        if (!s.found) return s;
    }
    return s;
}

// Turns a value into the text used by `print` and by path errors. Fmt needs an overload for each
// type a Value can hold, or std::visit does not compile.
std::string ScriptPath::format(const Value& v) {
    struct Fmt {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(double d) const { return fmtNum(d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Color& c) const {
            return "(" + fmtNum(c.r) + ", " + fmtNum(c.g) + ", " + fmtNum(c.b) + ", " + fmtNum(c.a) + ")";
        }
        std::string operator()(const Vec3& p) const {
            return "(" + fmtNum(p.x) + ", " + fmtNum(p.y) + ", " + fmtNum(p.z) + ")";
        }
        std::string operator()(const Value::List& l) const {
            std::string out = "[";
            // Calls format again for each entry, so nested lists work and texts keep their quotes:
            // `["a", true, none]`.
            for (std::size_t i = 0; i < l.size(); ++i) out += (i ? ", " : "") + format(l[i]);
            return out + "]";
        }
        std::string operator()(SceneObject* o) const { return "object '" + o->path() + "'"; }
        std::string operator()(Component* c) const { return c->className() + " on '" + c->object().path() + "'"; }
        std::string operator()(const Value::Plain& p) const {
            return p.cls ? "the " + p.cls->name + " record" : "none";
        }
        std::string operator()(const Value::AssetPtr& a) const {
            return a ? std::string(a->kind()) + " '" + a->name + "'" : "none";
        }
    };
    return std::visit(Fmt{}, v.v);
}

}  // namespace pr
