// Baked font atlases kept on disk between runs, keyed by the font file's content, the bake's size and the glyph set;
// off until a folder is set. A damaged or stale file is baked again and replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pr {

class GlyphAtlas;

class FontCache {
public:
    // The folder for cached atlases; empty (the default, and headless runs) keeps nothing. Set before fonts load.
    static void setFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& folder();
    // A key for FONTBYTES baked with CODEPOINTS at the atlas's size and margin; never 0.
    static std::uint64_t keyOf(const std::vector<unsigned char>& fontBytes, const std::vector<char32_t>& codepoints);
    // Where the atlas for KEY is kept.
    static std::filesystem::path fileFor(std::uint64_t key);
    // The cached atlas for KEY into ATLAS; false when there is none or it is damaged (one log line then).
    static bool read(std::uint64_t key, GlyphAtlas& atlas);
    // Keeps ATLAS for KEY; a failure only means baking again next time.
    static void write(std::uint64_t key, const GlyphAtlas& atlas);
};

}  // namespace pr
