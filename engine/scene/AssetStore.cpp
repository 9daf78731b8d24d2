// Asset names are paths under the assets folder; anything that could step outside it is refused.
#include "engine/scene/AssetStore.h"

#include "engine/Log.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ObjectTemplate.h"

namespace pr {

namespace {
// Resolves a kind and a name to one shared asset, so a second request returns the object the first
// one made. load tries its cache, then the kind's built-ins, then its extensions on disk;
// templates have a cache of their own and a check after reading. Both run safeName before joining
// a name to the root: it walks the name part by part, so "a/../b" is refused at "..". Every kind
// but templates must be registered before it is loaded. The build list is read once, on first
// request.
bool safeName(const std::string& name) {
    if (name.empty() || name.size() > 256 || name.front() == '/') return false;
    // Unsigned, so UTF-8 bytes from 0x80 up pass instead of comparing as negative and below 0x20.
    for (unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7f || ch == '\\' || ch == ':') return false;
    std::size_t start = 0;
    // The <= gives a trailing slash one more pass: for "a/" start becomes 2, the size, and the
    // empty part is refused.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}
}  // namespace

AssetStore::AssetStore(std::filesystem::path root) : root_(std::move(root)) {}

void AssetStore::registerKind(const std::string& kind, std::vector<std::string> extensions, Loader loader,
                              Builtin builtin) {
    kinds_[kind] = Kind{std::move(extensions), std::move(loader), std::move(builtin)};
}

std::shared_ptr<Asset> AssetStore::load(const std::string& kind, const std::string& name) {
    if (kind == ObjectTemplate::kKind) return loadTemplate(name);
    std::string key = kind + ":" + name;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto k = kinds_.find(kind);
    if (k == kinds_.end()) throw ContentError(name, "", "", "unknown asset kind '" + kind + "'");
    if (k->second.builtin)
        if (auto a = k->second.builtin(name)) {
            a->name = name;
            return cache_[key] = a;
        }
    if (!safeName(name)) throw ContentError(name, "", "", "not a valid asset name");
    // Order of registration decides: the first extension with something on disk wins, and later
    // ones are not tried.
    for (const std::string& ext : k->second.extensions) {
        std::filesystem::path file = root_ / (name + ext);
        std::error_code ec;
        // Anything there is the asset: its reader refuses what is no regular file in one line, rather than pass it
        // over as missing.
        if (!std::filesystem::exists(file, ec)) continue;
        AssetSource src{name, file, name + ext, nullptr};
        nlohmann::json doc;
        if (ext == ".json") {
            doc = readJsonFile(file, src.displayName);
            // Points at the local doc, so a loader may read it only during the call.
            src.json = &doc;
        }
        // A loader that throws leaves nothing in the cache, so the next load reads the file again.
        std::shared_ptr<Asset> a = k->second.loader(src);
        a->name = name;
        return cache_[key] = a;
    }
    throw ContentError(name, "", "", "no " + kind + " asset of that name in the assets folder");
}

std::shared_ptr<ObjectTemplate> AssetStore::loadTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second;
    if (!safeName(name)) throw ContentError(name, "", "", "not a valid template name");
    auto t = std::make_shared<ObjectTemplate>();
    t->name = name;
    t->file = name + ".json";
    t->root = readJsonFile(root_ / t->file, t->file);
    // Entered before the check, so a template that refers to itself does not recurse.
    templates_[name] = t;
    try {
        if (checkTemplate) checkTemplate(*t);
    } catch (...) {
        // Without this, later loads would return the refused template from the cache instead of
        // checking it again.
        templates_.erase(name);
        throw;
    }
    return t;
}

const std::vector<std::string>& AssetStore::buildList() {
    if (buildListLoaded_) return buildList_;
    // Set before reading, so a refused file is neither read nor logged a second time.
    buildListLoaded_ = true;
    try {
        nlohmann::json doc = readJsonFile(root_ / "build.json", "build.json");
        const auto it = doc.find("scenes");
        if (!doc.is_object() || it == doc.end() || !it->is_array())
            throw ContentError("build.json", "", "scenes", "expected a list of scene names");
        for (const auto& s : *it) {
            if (!s.is_string() || !safeName(s.get<std::string>()))
                throw ContentError("build.json", "", "scenes", "every entry must be a scene name");
            buildList_.push_back(s.get<std::string>());
        }
    } catch (const ContentError& e) {
        // Drops the names accepted before the bad entry, so a refused list is empty, not cut
        // short.
        buildList_.clear();
        buildListError_ = std::string("Build list refused: ") + e.what();
        Log::line(buildListError_);
    }
    return buildList_;
}

std::filesystem::path AssetStore::sceneFile(const std::string& sceneName) const {
    return root_ / "scenes" / (sceneName + ".json");
}

}  // namespace pr
