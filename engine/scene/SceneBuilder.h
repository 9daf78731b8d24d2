// Builds object trees from scene and template data, outside the world; refuses bad content with one error.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"
#include "engine/Value.h"

namespace pr {

class AssetStore;
class ClassRegistry;
class ObjectTemplate;
struct FieldInfo;
class World;

class SceneBuilder {
public:
    SceneBuilder(World& world, AssetStore& assets, const ClassRegistry& registry);

    // The "objects" list of a scene file; throws ContentError and leaves nothing behind.
    std::vector<std::unique_ptr<SceneObject>> buildObjects(const nlohmann::json& objects, const std::string& file);
    // A template's single object tree.
    std::unique_ptr<SceneObject> buildTemplate(const ObjectTemplate& t);

    // Decodes one member value as a scene file writes it; throws ContentError with the given names.
    Value decode(const TypeDesc& type, const nlohmann::json& j, const std::string& objectPath,
                 const std::string& member);

private:
    struct Pending {
        Component* component;
        const FieldInfo* field;
        const nlohmann::json* value;
        std::string objectPath;
        std::string member;
    };
    std::unique_ptr<SceneObject> buildObject(const nlohmann::json& j, const std::string& parentPath, int depth);
    void buildComponent(SceneObject& obj, const nlohmann::json& j, const std::string& path);
    void applyPending();
    [[noreturn]] void fail(const std::string& path, const std::string& member, const std::string& msg) const;

    World& world_;
    AssetStore& assets_;
    const ClassRegistry& registry_;
    std::string file_;
    std::map<std::string, SceneObject*> byPath_;
    std::vector<Pending> pending_;
};

}  // namespace pr
