// Loads and caches assets by name from the assets folder; each kind of asset registers its own loader.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Asset.h"

namespace pr {

class ObjectTemplate;

// What a loader is given: the file found for the name, and its JSON when the file is a .json.
struct AssetSource {
    std::string name;
    std::filesystem::path file;
    std::string displayName;  // the file relative to the assets folder
    const nlohmann::json* json = nullptr;
};

class AssetStore {
public:
    // Throws ContentError on bad content.
    using Loader = std::function<std::shared_ptr<Asset>(const AssetSource&)>;
    // Built-in assets of a kind, e.g. "builtin/cube" meshes; consulted before the folder.
    using Builtin = std::function<std::shared_ptr<Asset>(const std::string& name)>;

    explicit AssetStore(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    void registerKind(const std::string& kind, std::vector<std::string> extensions, Loader loader,
                      Builtin builtin = nullptr);
    bool knowsKind(const std::string& kind) const { return kinds_.count(kind) != 0; }

    // The asset of KIND named NAME (a path under the folder without extension); throws ContentError.
    std::shared_ptr<Asset> load(const std::string& kind, const std::string& name);
    // Templates are checked by the scene builder once, when first loaded.
    std::shared_ptr<ObjectTemplate> loadTemplate(const std::string& name);
    // Set by the engine: builds a template once as a trial, throwing ContentError when it is bad.
    std::function<void(const ObjectTemplate&)> checkTemplate;

    // The build list (build.json): scene names by build index.
    const std::vector<std::string>& buildList();
    // Why build.json was refused (said in the log once), or empty when its list was read or not yet asked for.
    const std::string& buildListError() const { return buildListError_; }
    std::filesystem::path sceneFile(const std::string& sceneName) const;

private:
    struct Kind {
        std::vector<std::string> extensions;
        Loader loader;
        Builtin builtin;
    };
    std::filesystem::path root_;
    std::map<std::string, Kind> kinds_;
    std::map<std::string, std::shared_ptr<Asset>> cache_;
    std::map<std::string, std::shared_ptr<ObjectTemplate>> templates_;
    bool buildListLoaded_ = false;
    std::vector<std::string> buildList_;
    std::string buildListError_;
};

}  // namespace pr
