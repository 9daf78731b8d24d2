// The glyph quads of the texts the UI draws, kept from one frame to the next: a text is laid out again only when
// its font, characters, size, box or alignment differ from what the same text slot held in the last frame.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/shared/UiBox.h"

namespace pr {

class TextLayoutCache {
public:
    // A new frame: its texts are asked for in draw order, the Nth one checked against the last frame's Nth.
    void beginFrame() { next_ = 0; }
    // Slots past the last one asked for this frame go.
    void endFrame();
    // TEXT laid out as Font::layout would; the quads are good until the next call.
    const std::vector<GlyphQuad>& layout(const Font& font, const std::string& text, float fontSize, const UiBox& box,
                                         const std::string& alignment);
    // How many times a text was laid out anew.
    std::size_t layoutsDone() const { return layoutsDone_; }

private:
    struct Slot {
        const Font* font = nullptr;
        std::string text;
        float fontSize = 0;
        UiBox box;
        std::string alignment;
        std::vector<GlyphQuad> glyphs;
    };
    std::vector<Slot> slots_;
    std::size_t next_ = 0;
    std::size_t layoutsDone_ = 0;
};

}  // namespace pr
