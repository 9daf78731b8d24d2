// Two passes: objects and components first, then member values, so references may point forwards.
#include "engine/scene/SceneBuilder.h"

#include <cmath>

#include "engine/ClassRegistry.h"
#include "engine/World.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ObjectTemplate.h"

namespace pr {

using nlohmann::json;

namespace {
// Object trees deeper than this are refused rather than risk the stack.
constexpr int kMaxObjectDepth = 24;

// Writes numbers to out as it goes, so on false out may already hold the leading ones, and callers
// must refuse the value rather than use it. Elements past j.size() are left untouched, which is
// how a default set beforehand survives.
bool readFloats(const json& j, std::size_t minN, std::size_t maxN, float* out) {
    // minN and maxN are inclusive, and out must have room for maxN floats.
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        double d = j[i].get<double>();
        if (!std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Accepts #RRGGBB and #RRGGBBAA, with digits in either case. c is written only on success, so a
// refused text leaves it as it was.
bool parseHexColor(const std::string& s, Color& c) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Starting from ones makes a colour without an alpha pair fully opaque.
    float v[4] = {1, 1, 1, 1};
    // i is the position just before a digit pair. For seven characters it takes 0, 2 and 4,
    // reading pairs 1-2, 3-4 and 5-6 into v[0] to v[2]; nine characters add i = 6 for alpha.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned x = 0;
        for (std::size_t k = 1; k <= 2; ++k) {
            char ch = s[i + k];
            unsigned d = (ch >= '0' && ch <= '9')   ? unsigned(ch - '0')
                         : (ch >= 'a' && ch <= 'f') ? unsigned(ch - 'a' + 10)
                         : (ch >= 'A' && ch <= 'F') ? unsigned(ch - 'A' + 10)
                                                    : 99u;
            if (d > 15) return false;
            // "8f" gives 8 and then 8 * 16 + 15 = 143, which becomes 143 / 255, about 0.56.
            x = x * 16 + d;
        }
        v[i / 2] = static_cast<float>(x) / 255.0f;
    }
    c = {v[0], v[1], v[2], v[3]};
    return true;
}
}  // namespace

SceneBuilder::SceneBuilder(World& world, AssetStore& assets, const ClassRegistry& registry)
    : world_(world), assets_(assets), registry_(registry) {}

void SceneBuilder::fail(const std::string& path, const std::string& member, const std::string& msg) const {
    throw ContentError(file_, path, member, msg);
}

std::vector<std::unique_ptr<SceneObject>> SceneBuilder::buildObjects(const json& objects, const std::string& file) {
    // fail() reads file_ for its message, so it has to be set before the first check can refuse
    // something.
    file_ = file;
    byPath_.clear();
    pending_.clear();
    if (!objects.is_array()) fail("", "objects", "expected a list of objects");
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Roots get an empty parent path, so a root's path is its bare name, and depth counts from 1.
    for (const json& o : objects) roots.push_back(buildObject(o, "", 1));
    // Runs once every root exists, so a member in the first tree can name an object in the last.
    // The pending entries point into the caller's JSON, which must stay alive until this returns.
    applyPending();
    return roots;
}

// Paths start at the template's own root, and byPath_ is emptied first, so references in a
// template resolve only to objects of that same tree.
std::unique_ptr<SceneObject> SceneBuilder::buildTemplate(const ObjectTemplate& t) {
    file_ = t.file;
    byPath_.clear();
    pending_.clear();
    auto root = buildObject(t.root, "", 1);
    applyPending();
    return root;
}

// Builds one object and, by recursion, its children. The tree is held by unique_ptr all the way
// up, so when fail() throws, the partly built objects are released while the stack unwinds.
std::unique_ptr<SceneObject> SceneBuilder::buildObject(const json& j, const std::string& parentPath, int depth) {
    // The object has no name yet at this point, so errors up to the name check are reported
    // against the parent's path.
    if (!j.is_object()) fail(parentPath, "", "an object must be a JSON object");
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        fail(parentPath, "name", "every object needs a non-empty name");
    std::string name = nameIt->get<std::string>();
    // A slash separates the steps of a path: a child "Gun" of "Tank" is "Tank/Gun". A name holding
    // one could be mistaken for a parent and its child.
    if (name.find('/') != std::string::npos) fail(parentPath, "name", "an object name cannot contain '/'");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (depth > kMaxObjectDepth) fail(path, "", "objects nested deeper than " + std::to_string(kMaxObjectDepth));

    auto obj = world_.makeDetached(name);
    // When siblings share a name they share a path too, and the first one built keeps it;
    // references to that path reach that first object.
    if (!byPath_.count(path)) byPath_[path] = obj.get();
    float v[4];
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& val = it.value();
        // The name is already used, and the two lists are handled after this loop, once the
        // object's own members are set.
        if (key == "name" || key == "components" || key == "children") continue;
        if (key == "tag") {
            if (!val.is_string()) fail(path, key, "expected a text");
            obj->tag = val.get<std::string>();
        } else if (key == "layer") {
            // The integer check comes first because get<int64_t>() throws the JSON library's own
            // error on a text or a list, which would lack the object path.
            if (!val.is_number_integer() || val.get<int64_t>() < 0 || val.get<int64_t>() > 31)
                fail(path, key, "expected a layer number 0..31");
            obj->setLayer(val.get<int>());
        } else if (key == "active") {
            if (!val.is_boolean()) fail(path, key, "expected true or false");
            obj->setActiveBuilt(val.get<bool>());
        } else if (key == "position") {
            if (!readFloats(val, 3, 3, v)) fail(path, key, "expected a vector [x, y, z]");
            obj->transform().setLocalPosition({v[0], v[1], v[2]});
        } else if (key == "rotation") {
            if (!readFloats(val, 3, 4, v))
                fail(path, key, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
            // The length alone picks the meaning: [0, 90, 0] is Euler degrees, while [0, 0, 0, 1]
            // is a quaternion with w last.
            if (val.size() == 3)
                obj->transform().setLocalEuler({v[0], v[1], v[2]});
            else
                obj->transform().setLocalRotation({v[0], v[1], v[2], v[3]});
        } else if (key == "scale") {
            if (!readFloats(val, 3, 3, v)) fail(path, key, "expected a vector [x, y, z]");
            obj->transform().setLocalScale({v[0], v[1], v[2]});
        } else {
            // Unknown keys are refused instead of skipped, so a misspelt "postion" is reported and
            // does not silently leave the default.
            fail(path, key, "unknown object member");
        }
    }
    if (auto c = j.find("components"); c != j.end()) {
        if (!c->is_array()) fail(path, "components", "expected a list of components");
        for (const json& cj : *c) buildComponent(*obj, cj, path);
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) fail(path, "children", "expected a list of objects");
        // The child is complete, with its own children, before it is attached. Each level adds one
        // to depth, which is what bounds this recursion.
        for (const json& cj : *ch) obj->addBuiltChild(buildObject(cj, path, depth + 1));
    }
    return obj;
}

// Attaches the component at once but only queues its members, since their values may refer to
// objects and components that are not built yet.
void SceneBuilder::buildComponent(SceneObject& obj, const json& j, const std::string& path) {
    if (!j.is_object()) fail(path, "components", "a component must be a JSON object");
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) fail(path, "type", "every component needs a \"type\"");
    std::string type = typeIt->get<std::string>();
    const ClassInfo* info = registry_.find(type);
    if (!info) fail(path, type, "unknown class");
    // A class can be registered without a factory; calling an empty one below would fail, so it is
    // refused by name here.
    if (!info->factory) fail(path, type, "this class cannot be placed in a scene");
    Component* comp = obj.attach(info->factory());
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        std::string member = type + "." + key;
        // This switch refers to nothing else, so it is set straight away and never reaches the
        // field lookup.
        if (key == "enabled") {
            if (!it.value().is_boolean()) fail(path, member, "expected true or false");
            comp->setEnabled(it.value().get<bool>());
            continue;
        }
        const FieldInfo* f = info->field(key);
        if (!f) fail(path, member, "unknown member");
        if (f->readOnly) fail(path, member, "this member is read-only");
        // Stores the address of the JSON value, not a copy, and the path and member name so a
        // later failure can still say where it happened.
        pending_.push_back({comp, f, &it.value(), path, member});
    }
}

void SceneBuilder::applyPending() {
    for (const Pending& p : pending_) {
        // Decoding checks the JSON against the field's type; set() may still refuse the decoded
        // value, and that is reported as the same kind of mismatch.
        Value v = decode(p.field->type, *p.value, p.objectPath, p.member);
        if (!p.field->set(p.component, v)) fail(p.objectPath, p.member, "expected " + p.field->type.describe());
    }
    pending_.clear();
}

Value SceneBuilder::decode(const TypeDesc& type, const json& j, const std::string& path, const std::string& member) {
    // Always throws, through fail(), so the code after each "if (...) wrong();" can rely on the
    // check having passed.
    auto wrong = [&]() { fail(path, member, "expected " + type.describe()); };
    // The fourth element stays 1 when a colour is given as three numbers, making it opaque.
    float f[4] = {1, 1, 1, 1};
    switch (type.kind) {
        case TypeDesc::Kind::Number:
            if (!j.is_number()) wrong();
            return j.get<double>();
        case TypeDesc::Kind::Integer: {
            if (!j.is_number()) wrong();
            double d = j.get<double>();
            // A whole number written as 3.0 passes, 2.5 does not, and the value must fit a signed
            // 32-bit integer.
            if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) wrong();
            return d;
        }
        case TypeDesc::Kind::Bool:
            if (!j.is_boolean()) wrong();
            return j.get<bool>();
        case TypeDesc::Kind::Text:
            if (!j.is_string()) wrong();
            return j.get<std::string>();
        case TypeDesc::Kind::Color: {
            Color c;
            // A text that is not a hex colour falls through to readFloats, which refuses it
            // because it is not an array.
            if (j.is_string() && parseHexColor(j.get<std::string>(), c)) return c;
            if (!readFloats(j, 3, 4, f)) wrong();
            return Color{f[0], f[1], f[2], f[3]};
        }
        case TypeDesc::Kind::Vec3:
            if (!readFloats(j, 3, 3, f)) wrong();
            return Vec3{f[0], f[1], f[2]};
        case TypeDesc::Kind::List: {
            if (!j.is_array()) wrong();
            Value::List out;
            for (std::size_t i = 0; i < j.size(); ++i)
                out.push_back(decode(*type.element, j[i], path, member + "[" + std::to_string(i) + "]"));
            return out;
        }
        case TypeDesc::Kind::Object:
        case TypeDesc::Kind::Component: {
            // JSON null is the way to write an empty reference; an empty value is returned without
            // any lookup.
            if (j.is_null()) return {};
            if (!j.is_string()) wrong();
            auto it = byPath_.find(j.get<std::string>());
            if (it == byPath_.end()) fail(path, member, "no object at path '" + j.get<std::string>() + "'");
            if (type.kind == TypeDesc::Kind::Object) return it->second;
            // The first component in the object's order that the type accepts is taken. With no
            // acceptsComponent test set, none matches and the reference is refused.
            for (std::size_t i = 0; i < it->second->componentCount(); ++i) {
                Component* c = it->second->component(i);
                if (type.acceptsComponent && type.acceptsComponent(c)) return c;
            }
            fail(path, member, "object '" + j.get<std::string>() + "' has no component of the needed class");
        }
        case TypeDesc::Kind::Asset: {
            if (j.is_null()) return {};
            if (!j.is_string()) wrong();
            try {
                return Value::AssetPtr(assets_.load(type.refName, j.get<std::string>()));
            } catch (const ContentError& e) {
                // The asset's own error names the asset file; wrapping it adds the object and
                // member that asked for it. Other exception types pass through unchanged.
                fail(path, member, std::string("bad ") + type.refName + " reference: " + e.what());
            }
        }
    }
    wrong();
    return {};
}

}  // namespace pr
