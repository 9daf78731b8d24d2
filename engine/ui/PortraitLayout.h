// A scene's placements for screens taller than wide, kept beside the scene as layouts/NAME.portrait.json: object path
// (from the scene's top, as in scene files) to any of anchorMin, anchorMax, pivot, position and size.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pr {

class SceneObject;

class PortraitLayout {
public:
    // The layout file of scene NAME under the assets folder ROOT (it need not exist).
    static std::filesystem::path fileFor(const std::filesystem::path& root, const std::string& sceneName);

    // Sets the portrait placements the document DOC (shown as FILE in messages) gives the objects of ROOTS.
    // Throws ContentError naming the file, the object path and the member for a bad document; nothing is set then.
    static void apply(const nlohmann::json& doc, const std::vector<std::unique_ptr<SceneObject>>& roots,
                      const std::string& file);
};

}  // namespace pr
