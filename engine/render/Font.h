// A font baked once into a signed-distance atlas, and the layout of UI text into glyph quads in a widget's box.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/shared/UiBox.h"

namespace pr {

// One glyph to draw: a rectangle in UI units (y up, same space as the box given to layout), (x0, y0) its lower-left
// corner, and its atlas texture coordinates (0..1, v down the atlas rows): (u0, v0) belongs to the quad's upper-left
// corner (x0, y1), (u1, v1) to its lower-right corner (x1, y0). The quad holds the glyph's distance-field margin, so it
// is a little larger than the glyph's ink.
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a TrueType file and bakes its printable Latin-1 glyphs (U+0020..U+007E, U+00A0..U+00FF) on every core, or
    // reads them from the font cache (FontCache) when it has them; safe from any thread, one at a time;
    // null, with one log line, when the file is missing or not a font.
    static std::shared_ptr<Font> load(const std::filesystem::path& ttf);
    // The game's UI font file, which ships with the game.
    static constexpr const char* kDefaultFile = "DejaVuSans-Bold.ttf";
    // The game's UI font from FOLDER, the one the program found it in (never a system folder); null, with one log
    // line, if absent.
    static std::shared_ptr<Font> loadDefault(const std::filesystem::path& folder);

    // The atlas: one byte per texel, row after row from the top; 128 is the glyph's edge.
    int atlasWidth() const;
    int atlasHeight() const;
    const std::vector<std::uint8_t>& atlas() const;
    // The UI distance over which the atlas value rises from 0 to 1 at FONTSIZE (0.5 is the outline), for the shader's
    // smoothing: to blur over P UI units, smoothstep(0.5 - P / (2 * edge), 0.5 + P / (2 * edge), value).
    float edgeSoftness(float fontSize) const;

    // Appends the quads of TEXT (UTF-8; unknown characters draw as '?') laid out in BOX at FONTSIZE (UI units per
    // em) and ALIGNMENT: "upperLeft", "upperCenter", "upperRight", "middleLeft", "center", "middleRight",
    // "lowerLeft", "lowerCenter", "lowerRight" (anything else is "center"). Lines break at '\n' and between words
    // that would overflow the box's width (a word longer than the box keeps a line of its own); text may overflow the
    // box's height. Lines are the font's line height apart; the block of lines, from the first line's ascent to the
    // last one's descent, is aligned in the box. Safe to call from any thread.
    void layout(const std::string& text, float fontSize, const UiBox& box, const std::string& alignment,
                std::vector<GlyphQuad>& out) const;
    // The width and height (UI units, at 0, 0) that TEXT takes at FONTSIZE on one line per '\n', without wrapping;
    // the height is the block of lines that layout aligns, and empty text measures 0 x 0.
    UiBox measure(const std::string& text, float fontSize) const;
    // The same for TEXT wrapped as layout wraps it in a box BOXWIDTH wide: the widest line (a word longer than the
    // box keeps its width) and the height of all the lines.
    UiBox measureWrapped(const std::string& text, float fontSize, float boxWidth) const;

private:
    Font();
    UiBox measureLines(const std::string& text, float fontSize, float wrapUnits) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pr
