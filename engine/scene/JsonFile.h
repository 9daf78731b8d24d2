// Reads a JSON content file with a nesting limit, so hostile files cannot exhaust the stack.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace pr {

constexpr int kMaxJsonDepth = 64;

// Throws ContentError naming DISPLAYNAME when the file is missing, not JSON or nested too deeply.
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& displayName);
nlohmann::json parseJsonText(const std::string& text, const std::string& displayName);

}  // namespace pr
