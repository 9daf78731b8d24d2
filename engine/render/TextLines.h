// Breaks a UTF-8 text into lines of placed glyphs: at '\n', and between words past a wrap width.
#pragma once

#include <string>
#include <vector>

#include "engine/render/GlyphAtlas.h"

namespace pr {

class FontFile;

class TextLines {
public:
    struct Placed {
        const GlyphAtlas::Glyph* glyph = nullptr;
        // The pen on the line's baseline where the glyph starts, font units from the line's start.
        float pen = 0;
    };
    struct Line {
        std::vector<Placed> glyphs;
        // Up to the end of the last word: trailing spaces do not count.
        float width = 0;
    };

    // Lines of TEXT; a word that would end past WRAPWIDTH (font units) starts a new line, unless it is the line's
    // first; a negative width never wraps. Empty text has no lines. Characters the atlas lacks show as '?'.
    static std::vector<Line> split(const std::string& text, const FontFile& font, const GlyphAtlas& atlas,
                                   float wrapWidth);
};

}  // namespace pr
