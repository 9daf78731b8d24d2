// Glyphs are baked once at 48 pixels per em; layout scales them to any size, since distance fields stay sharp.
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/FontFile.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLines.h"

namespace pr {

namespace {
// Printable ASCII and the printable half of Latin-1.
std::vector<char32_t> bakedCodepoints() {
    // 95 and 96 characters, 191 in all. The cache key hashes this list in order, so changing it
    // leads to a fresh bake.
    std::vector<char32_t> cps;
    for (char32_t c = 0x20; c <= 0x7e; ++c) cps.push_back(c);
    for (char32_t c = 0xa0; c <= 0xff; ++c) cps.push_back(c);
    return cps;
}

// Column 0..2 is left, centre, right; row 0..2 is upper, middle, lower.
struct Anchor {
    int column = 1, row = 1;
};

// The match is exact, case included, and a miss falls to Anchor's own defaults, so those must stay
// the centre.
Anchor anchorOf(const std::string& alignment) {
    static const std::pair<const char*, Anchor> kNames[] = {
        {"upperLeft", {0, 0}},  {"upperCenter", {1, 0}}, {"upperRight", {2, 0}},
        {"middleLeft", {0, 1}}, {"center", {1, 1}},      {"middleRight", {2, 1}},
        {"lowerLeft", {0, 2}},  {"lowerCenter", {1, 2}}, {"lowerRight", {2, 2}},
    };
    for (const auto& [name, anchor] : kNames)
        if (alignment == name) return anchor;
    return {};
}

// The atlas from the font cache, or baked and kept there.
bool bakeOrRead(const FontFile& file, GlyphAtlas& atlas, std::string& error) {
    const std::vector<char32_t> codepoints = bakedCodepoints();
    // Zero stands for no cache folder and skips both the read and the write; keyOf never returns
    // it for a font.
    const std::uint64_t key = FontCache::folder().empty() ? 0 : FontCache::keyOf(file.bytes(), codepoints);
    if (key && FontCache::read(key, atlas)) return true;
    if (!atlas.bake(file, codepoints, error)) return false;
    if (key) FontCache::write(key, atlas);
    return true;
}

// A size of zero would make the scale 0, and the wrap width is divided by that scale; NaN and
// infinity would spread into the quads.
bool usableSize(float fontSize) {
    return std::isfinite(fontSize) && fontSize > 0;
}
}  // namespace

struct Font::Impl {
    // Kept after baking, since splitting lines and scaling from font units still read it.
    std::unique_ptr<FontFile> file;
    GlyphAtlas atlas;
    // Vertical metrics in font units; descent is below the baseline, so negative.
    int ascent = 0, descent = 0, lineGap = 0;

    float unitsToUi(float fontSize) const { return fontSize / static_cast<float>(file->unitsPerEm()); }
    // From the top of the first line to the bottom of the last, font units.
    float blockHeight(std::size_t lines) const {
        // LINES must be at least 1, as the unsigned lines - 1 wraps round at 0; callers return on
        // an empty split first. With ascent 1900, descent -500 and gap 100, two lines take 2400 +
        // 2500 = 4900.
        return static_cast<float>(ascent - descent) +
               static_cast<float>(lines - 1) * static_cast<float>(ascent - descent + lineGap);
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::filesystem::path& ttf) {
    std::string error;
    std::shared_ptr<Font> font(new Font());
    font->impl_->file = FontFile::open(ttf, error);
    if (font->impl_->file && bakeOrRead(*font->impl_->file, font->impl_->atlas, error)) {
        Impl& f = *font->impl_;
        stbtt_GetFontVMetrics(&f.file->info(), &f.ascent, &f.descent, &f.lineGap);
        return font;
    }
    debugLog("Font: ", ttf.string(), ": ", error, "; text is not drawn");
    return nullptr;
}

std::shared_ptr<Font> Font::loadDefault(const std::filesystem::path& folder) {
    return load(folder / kDefaultFile);
}

int Font::atlasWidth() const {
    return impl_->atlas.width();
}

int Font::atlasHeight() const {
    return impl_->atlas.height();
}

const std::vector<std::uint8_t>& Font::atlas() const {
    return impl_->atlas.pixels();
}

float Font::edgeSoftness(float fontSize) const {
    // The first quotient is how many atlas pixels the value takes to go from 0 to 255; the rest
    // turns atlas pixels into UI units, half a unit each at size 24.
    return 255.0f / GlyphAtlas::kValuePerPixel * fontSize / GlyphAtlas::kEmPixels;
}

void Font::layout(const std::string& text, float fontSize, const UiBox& box, const std::string& alignment,
                  std::vector<GlyphQuad>& out) const {
    if (!usableSize(fontSize)) return;
    const Impl& f = *impl_;
    // Two scales: s takes font units (pens, line widths, ascent) to UI units, texel takes atlas
    // pixels (glyph offsets and sizes). At size 32 with 2048 units per em, s is 1/64, so a box 200
    // wide wraps at 12800.
    const float s = f.unitsToUi(fontSize), texel = fontSize / GlyphAtlas::kEmPixels;
    const auto lines = TextLines::split(text, *f.file, f.atlas, box.width / s);
    if (lines.empty()) return;
    const Anchor anchor = anchorOf(alignment);
    const float height = f.blockHeight(lines.size()) * s;
    // In a box from 0 to 100, a block 40 high has its top at 100, 70 or 40. A block taller than
    // the box spills evenly at both ends when in the middle row.
    const float top = anchor.row == 0   ? box.yMax()
                      : anchor.row == 1 ? box.y + (box.height + height) * 0.5f
                                        : box.y + height;
    const float lineStep = static_cast<float>(f.ascent - f.descent + f.lineGap) * s;
    const float atlasW = static_cast<float>(f.atlas.width()), atlasH = static_cast<float>(f.atlas.height());
    float baseline = top - static_cast<float>(f.ascent) * s;
    for (const TextLines::Line& line : lines) {
        const float slack = box.width - line.width * s;
        // Columns 0, 1 and 2 take none, half or all of the slack: a line of 120 in a box of 200
        // moves by 0, 40 or 80. An overlong word has negative slack, so right alignment spills it
        // to the left.
        const float left = box.x + slack * 0.5f * static_cast<float>(anchor.column);
        for (const TextLines::Placed& p : line.glyphs) {
            const GlyphAtlas::Glyph& g = *p.glyph;
            // Skipping leaves the spacing alone, since each placed glyph carries its own pen.
            if (g.width == 0) continue;
            GlyphQuad q;
            q.x0 = left + p.pen * s + static_cast<float>(g.xOffset) * texel;
            q.x1 = q.x0 + static_cast<float>(g.width) * texel;
            // yOffset counts down from the baseline while y grows upwards: at size 48, where a
            // texel is one unit, -36 puts the quad's top 36 above the baseline.
            q.y1 = baseline - static_cast<float>(g.yOffset) * texel;
            q.y0 = q.y1 - static_cast<float>(g.height) * texel;
            q.u0 = static_cast<float>(g.x) / atlasW;
            q.v0 = static_cast<float>(g.y) / atlasH;
            q.u1 = static_cast<float>(g.x + g.width) / atlasW;
            q.v1 = static_cast<float>(g.y + g.height) / atlasH;
            out.push_back(q);
        }
        baseline -= lineStep;
    }
}

UiBox Font::measure(const std::string& text, float fontSize) const {
    return measureLines(text, fontSize, -1.0f);
}

UiBox Font::measureWrapped(const std::string& text, float fontSize, float boxWidth) const {
    // Needed although measureLines checks too, because the division by the scale comes first.
    if (!usableSize(fontSize)) return {};
    return measureLines(text, fontSize, boxWidth / impl_->unitsToUi(fontSize));
}

UiBox Font::measureLines(const std::string& text, float fontSize, float wrapUnits) const {
    if (!usableSize(fontSize)) return {};
    const Impl& f = *impl_;
    const auto lines = TextLines::split(text, *f.file, f.atlas, wrapUnits);
    if (lines.empty()) return {};
    float width = 0;
    for (const TextLines::Line& line : lines) width = std::max(width, line.width);
    const float s = f.unitsToUi(fontSize);
    return {0, 0, width * s, f.blockHeight(lines.size()) * s};
}

}  // namespace pr
