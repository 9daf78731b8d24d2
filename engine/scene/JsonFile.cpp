// The depth check scans brackets outside strings before the parser ever sees the text.
#include "engine/scene/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/scene/ContentError.h"

namespace pr {

namespace {
int maxDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        if (ch == '[' || ch == '{') deepest = std::max(deepest, ++depth);
        if (ch == ']' || ch == '}') --depth;
    }
    return deepest;
}
}  // namespace

nlohmann::json parseJsonText(const std::string& text, const std::string& displayName) {
    if (maxDepth(text) > kMaxJsonDepth)
        throw ContentError(displayName, "", "", "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string msg = e.what();
        // nlohmann prefixes its own category; keep the part that says where.
        auto pos = msg.find("] ");
        throw ContentError(displayName, "", "",
                           "not valid JSON: " + (pos == std::string::npos ? msg : msg.substr(pos + 2)));
    }
}

nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& displayName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(displayName, "", "", "file not found or unreadable");
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseJsonText(ss.str(), displayName);
}

}  // namespace pr
