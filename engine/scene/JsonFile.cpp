// The file goes through SafeFile's checks, the depth check runs before the parser ever sees the text.
#include "engine/scene/JsonFile.h"

#include "engine/JsonNesting.h"
#include "engine/os/SafeFile.h"
#include "engine/scene/ContentError.h"

namespace pr {

nlohmann::json parseJsonText(const std::string& text, const std::string& displayName) {
    if (!JsonNesting::within(text, kMaxJsonDepth))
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
    std::string text, why;
    switch (SafeFile::read(file, kMaxJsonBytes, text, why)) {
        case SafeFile::Read::Done:
            return parseJsonText(text, displayName);
        case SafeFile::Read::Missing:
            throw ContentError(displayName, "", "", "file not found or unreadable");
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            break;
    }
    throw ContentError(displayName, "", "", "the file " + why);
}

}  // namespace pr
