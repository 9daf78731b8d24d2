// Everything in the file is checked before any rectangle changes, so a refused file leaves the scene as it was.
#include "engine/ui/PortraitLayout.h"

#include <optional>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/scene/ContentError.h"
#include "engine/ui/RectOverride.h"
#include "engine/ui/UIRect.h"

namespace pr {

namespace {
// Turns a layout document into portrait placements on the scene's rectangles. apply() walks the
// object paths, findPath() resolves each one from the roots, and readOverride() with readVector()
// turns its value into a RectOverride. The results wait in a local list until the whole document
// has passed, and a ContentError thrown on the way leaves every rectangle untouched.
SceneObject* findPath(const std::vector<std::unique_ptr<SceneObject>>& roots, const std::string& path) {
    std::size_t start = 0;
    SceneObject* at = nullptr;
    // The test is <= so that an empty last name is still seen: "Menu/" comes round with start = 5
    // = size, reads "" and gives null. For "Menu/Play" start goes 0, 5, 10 and the loop ends on
    // Play.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string name = path.substr(start, slash - start);
        if (name.empty()) return nullptr;
        if (!at) {
            // The top level has no parent object to ask, so the roots are searched here; the first
            // of several with the same name wins.
            for (const auto& r : roots)
                if (r->name == name) {
                    at = r.get();
                    break;
                }
        } else {
            at = at->findChild(name);
        }
        if (!at) return nullptr;
        start = slash + 1;
    }
    return at;
}

// Two numbers are enough because rectangles ignore z: [10, 20] becomes {10, 20, 0}.
Vec3 readVector(const nlohmann::json& j, const std::string& file, const std::string& path, const std::string& key) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw ContentError(file, path, key, "expected a list of 2 or 3 numbers");
    float v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw ContentError(file, path, key, "expected a list of 2 or 3 numbers");
        v[i] = j[i].get<float>();
    }
    return {v[0], v[1], v[2]};
}

RectOverride readOverride(const nlohmann::json& j, const std::string& file, const std::string& path) {
    if (!j.is_object()) throw ContentError(file, path, "", "expected an object of placement members");
    RectOverride o;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The slot points at the member the key names; if it stays null the key is unknown, so a
        // misspelt member is refused instead of being silently ignored.
        std::optional<Vec3>* slot = nullptr;
        if (it.key() == "anchorMin") slot = &o.anchorMin;
        if (it.key() == "anchorMax") slot = &o.anchorMax;
        if (it.key() == "pivot") slot = &o.pivot;
        if (it.key() == "position") slot = &o.position;
        if (it.key() == "size") slot = &o.size;
        if (!slot)
            throw ContentError(file, path, it.key(),
                               "unknown placement member (anchorMin, anchorMax, pivot, position, size)");
        *slot = readVector(it.value(), file, path, it.key());
    }
    return o;
}
}  // namespace

std::filesystem::path PortraitLayout::fileFor(const std::filesystem::path& root, const std::string& sceneName) {
    return root / "layouts" / (sceneName + ".portrait.json");
}

void PortraitLayout::apply(const nlohmann::json& doc, const std::vector<std::unique_ptr<SceneObject>>& roots,
                           const std::string& file) {
    if (!doc.is_object()) throw ContentError(file, "", "", "a layout file must be a JSON object");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") throw ContentError(file, "", it.key(), "unknown layout member");
    auto objects = doc.find("objects");
    // A document without "objects" is valid and changes nothing, so placements set earlier stay.
    if (objects == doc.end()) return;
    if (!objects->is_object()) throw ContentError(file, "", "objects", "expected an object of object paths");
    std::vector<std::pair<UIRect*, RectOverride>> found;
    for (auto it = objects->begin(); it != objects->end(); ++it) {
        SceneObject* obj = findPath(roots, it.key());
        if (!obj) throw ContentError(file, it.key(), "", "no such object in the scene");
        UIRect* rect = obj->getComponent<UIRect>();
        if (!rect) throw ContentError(file, it.key(), "", "the object has no UIRect");
        found.emplace_back(rect, readOverride(it.value(), file, it.key()));
    }
    // The whole override is replaced, not merged: a member set by an earlier layout but absent
    // from this one becomes unset. Rectangles the document does not name keep what they had.
    for (auto& [rect, placement] : found) rect->portrait = placement;
}

}  // namespace pr
