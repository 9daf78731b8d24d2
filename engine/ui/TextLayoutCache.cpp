// The inputs are compared by value every frame, so a changed text can never keep its old glyphs.
#include "engine/ui/TextLayoutCache.h"

namespace pr {

void TextLayoutCache::endFrame() {
    if (slots_.size() > next_) slots_.resize(next_);
}

const std::vector<GlyphQuad>& TextLayoutCache::layout(const Font& font, const std::string& text, float fontSize,
                                                      const UiBox& box, const std::string& alignment) {
    if (next_ == slots_.size()) slots_.emplace_back();
    Slot& s = slots_[next_++];
    // A NaN size or box never equals itself, so it is laid out (to nothing) every time.
    if (s.font == &font && s.fontSize == fontSize && s.box == box && s.text == text && s.alignment == alignment)
        return s.glyphs;
    s.font = &font;
    s.text = text;
    s.fontSize = fontSize;
    s.box = box;
    s.alignment = alignment;
    s.glyphs.clear();
    font.layout(text, fontSize, box, alignment, s.glyphs);
    ++layoutsDone_;
    return s.glyphs;
}

}  // namespace pr
