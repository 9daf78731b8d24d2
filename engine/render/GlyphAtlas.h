// A font's glyphs as signed-distance images, baked once and packed into one single-channel atlas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pr {

class FontFile;

class GlyphAtlas {
public:
    // Pixels per em in the atlas, distance-field margin around each glyph, and the atlas value on the outline.
    static constexpr float kEmPixels = 32.0f;
    static constexpr int kPadding = 4;
    static constexpr int kOnEdge = 128;
    // How much the atlas value rises per atlas pixel towards the inside; it reaches 0 one padding outside.
    static constexpr float kValuePerPixel = float(kOnEdge) / float(kPadding);

    struct Glyph {
        int glyphIndex = 0;
        // Pen advance in font units.
        int advance = 0;
        // The glyph's image in the atlas; empty (0 x 0) for blanks such as the space.
        int x = 0, y = 0, width = 0, height = 0;
        // The image's upper-left corner relative to the pen on the baseline, atlas pixels, y down.
        int xOffset = 0, yOffset = 0;
    };

    // Bakes the CODEPOINTS the font has (others are left out); false with ERROR when the atlas cannot hold them.
    bool bake(const FontFile& font, const std::vector<char32_t>& codepoints, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Null when the codepoint was not baked.
    const Glyph* find(char32_t codepoint) const;
    // The baked atlas as bytes, and back: decode takes only what encode makes (false, the atlas unchanged, otherwise).
    std::vector<std::uint8_t> encode() const;
    bool decode(const std::vector<std::uint8_t>& bytes);

private:
    struct Image;
    bool pack(std::vector<Image>& images);

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<Glyph> glyphs_;
    // Glyph slot by codepoint, -1 where none was baked.
    std::vector<int> slots_;
};

}  // namespace pr
