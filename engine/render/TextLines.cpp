// Lines are filled word by word; a word that does not fit takes its place back and opens the next line.
#include "engine/render/TextLines.h"

#include <algorithm>

#include "engine/render/FontFile.h"
#include "engine/render/Utf8Reader.h"

namespace pr {

namespace {
// The glyph a character draws with; null for characters that take no room.
const GlyphAtlas::Glyph* glyphFor(char32_t cp, const GlyphAtlas& atlas) {
    if (cp == U'\r') return nullptr;
    // Control characters have no picture of their own.
    if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) cp = U'?';
    const GlyphAtlas::Glyph* g = atlas.find(cp);
    return g ? g : atlas.find(U'?');
}

// Fills lines into OUT word by word.
class LineFiller {
public:
    LineFiller(const FontFile& font, float wrapWidth, std::vector<TextLines::Line>& out)
        : font_(font), wrap_(wrapWidth), out_(out) {
        newLine();
    }

    void newLine() {
        out_.emplace_back();
        pen_ = 0;
        previous_ = nullptr;
        hasWord_ = false;
        wordEndCount_ = 0;
    }

    void space(const GlyphAtlas::Glyph* g) { place(g); }

    void word(const std::vector<const GlyphAtlas::Glyph*>& glyphs) {
        for (const GlyphAtlas::Glyph* g : glyphs) place(g);
        // Rounding must not wrap a text in a box made exactly as wide as it.
        const bool overflows = wrap_ >= 0 && pen_ > wrap_ + 1e-4f * std::max(1.0f, wrap_);
        if (hasWord_ && overflows) {
            // The spaces before the word end the old line and are not drawn.
            line().glyphs.resize(wordEndCount_);
            newLine();
            for (const GlyphAtlas::Glyph* g : glyphs) place(g);
        }
        hasWord_ = true;
        wordEndCount_ = line().glyphs.size();
        line().width = pen_;
    }

private:
    TextLines::Line& line() { return out_.back(); }

    void place(const GlyphAtlas::Glyph* g) {
        if (previous_)
            pen_ += static_cast<float>(stbtt_GetGlyphKernAdvance(&font_.info(), previous_->glyphIndex, g->glyphIndex));
        line().glyphs.push_back({g, pen_});
        pen_ += static_cast<float>(g->advance);
        previous_ = g;
    }

    const FontFile& font_;
    float wrap_;
    std::vector<TextLines::Line>& out_;
    float pen_ = 0;
    const GlyphAtlas::Glyph* previous_ = nullptr;
    bool hasWord_ = false;
    std::size_t wordEndCount_ = 0;
};
}  // namespace

std::vector<TextLines::Line> TextLines::split(const std::string& text, const FontFile& font, const GlyphAtlas& atlas,
                                              float wrapWidth) {
    std::vector<Line> lines;
    if (text.empty()) return lines;
    const GlyphAtlas::Glyph* spaceGlyph = atlas.find(U' ');
    Utf8Reader reader(text);
    LineFiller filler(font, wrapWidth, lines);
    std::vector<const GlyphAtlas::Glyph*> word;
    char32_t cp = 0;
    for (bool more = reader.next(cp); true; more = reader.next(cp)) {
        const bool space = more && (cp == U' ' || cp == U'\t');
        if ((!more || space || cp == U'\n') && !word.empty()) {
            filler.word(word);
            word.clear();
        }
        if (!more) break;
        if (cp == U'\n') {
            filler.newLine();
        } else if (space) {
            if (spaceGlyph) filler.space(spaceGlyph);
        } else if (const GlyphAtlas::Glyph* g = glyphFor(cp, atlas)) {
            word.push_back(g);
        }
    }
    return lines;
}

}  // namespace pr
