// Feeds the session script reader any text; every line it takes has words and a known command.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<pr::ScriptLine> lines;
    std::string error;
    const bool ok = pr::ScriptParser::parse(text, "fuzz.script", lines, error);
    if (!ok && error.rfind("fuzz.script:", 0) != 0) std::abort();
    if (!ok) return 0;
    for (const pr::ScriptLine& l : lines)
        if (l.words.empty() || l.words.size() != l.quoted.size() || l.words.size() != l.glued.size()) std::abort();
    return 0;
}
