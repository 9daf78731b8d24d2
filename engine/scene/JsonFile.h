// Reads a JSON content file with a size and nesting limit, so hostile files cannot exhaust memory or the stack.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace pr {

constexpr int kMaxJsonDepth = 64;
// Far more than any scene, template or asset file the game has; a file this big is none of its content.
constexpr std::size_t kMaxJsonBytes = 16 * 1024 * 1024;

// Throws ContentError naming DISPLAYNAME when the file is missing, no regular file (a link to one is read), over
// kMaxJsonBytes, not JSON or nested too deeply.
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& displayName);
nlohmann::json parseJsonText(const std::string& text, const std::string& displayName);

}  // namespace pr
