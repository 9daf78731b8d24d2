// Distance fields are slow to compute, so glyphs are baked on every core at once and then packed on one.
#include "engine/render/GlyphAtlas.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/ThreadStarter.h"
#include "engine/render/FontFile.h"

namespace pr {

namespace {
// Atlas rows grow in powers of two up to this; the glyph set of a Latin font needs far less.
constexpr int kAtlasWidth = 1024;
// Heights are tried in the order 128, 256, 512, 1024, 2048. decode refuses taller atlases by the
// same limit, so lowering it also turns away larger atlases encoded before.
constexpr int kMaxAtlasHeight = 2048;
// One empty texel between images keeps filtering from mixing neighbours.
constexpr int kGap = 1;
// A glyph in the encoding: its codepoint, then the eight numbers of Glyph.
constexpr std::size_t kGlyphInts = 9;
// Codepoints an encoding may name; the baker's glyph sets stay far below.
constexpr std::uint32_t kMaxCodepoint = 0xffff;
constexpr unsigned kMaxWorkers = 16;
}  // namespace

// Working record for one glyph while bake runs. The pixels are tight rows of width bytes without
// the gap, and glyph.x and glyph.y stay 0 until pack has placed the image.
struct GlyphAtlas::Image {
    char32_t codepoint = 0;
    Glyph glyph;
    std::vector<std::uint8_t> pixels;
};

namespace {
// Writes only to G and OUT and just reads the shared font, which lets jobs for different glyphs
// run at the same time. G keeps its zero size when the glyph has no image.
void bakeOne(const stbtt_fontinfo& info, float scale, GlyphAtlas::Glyph& g, std::vector<std::uint8_t>& out) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, g.glyphIndex, &advance, &bearing);
    g.advance = advance;
    int w = 0, h = 0, xo = 0, yo = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, g.glyphIndex, GlyphAtlas::kPadding,
                                           static_cast<unsigned char>(GlyphAtlas::kOnEdge), GlyphAtlas::kValuePerPixel,
                                           &w, &h, &xo, &yo);
    // Blank glyphs have no image at all.
    if (!sdf) return;
    // The size already includes the padding on all sides, so nothing is added for it later.
    g.width = w, g.height = h, g.xOffset = xo, g.yOffset = yo;
    out.assign(sdf, sdf + static_cast<std::size_t>(w) * h);
    // The buffer was allocated by stb_truetype and has to go back to it; by now OUT holds its own
    // copy.
    stbtt_FreeSDF(sdf, nullptr);
}

// Runs JOB(i) for every i below COUNT on the calling thread and as many helpers as the machine has cores.
template <class Job>
void forEachInParallel(std::size_t count, const Job& job) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to exactly one thread, and a thread stops at its first index
        // past the end. With 3 jobs on 2 threads the counter ends at 5: three jobs and one miss
        // per thread.
        for (std::size_t i; (i = next.fetch_add(1)) < count;) job(i);
    };
    // hardware_concurrency may report 0 when the count is unknown; the clamp turns that into 1, so
    // the calling thread works alone.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread is a worker too: 3 glyphs on 8 cores start 2
    // helpers.
    for (unsigned i = 1; i < cores && i < count; ++i) {
        // Without more threads the calling one does the rest.
        std::thread t = ThreadStarter::tryStart("the glyphs are baked on one thread", work);
        if (!t.joinable()) break;
        helpers.push_back(std::move(t));
    }
    work();
    // The closure refers to the counter, the count and the job on this stack frame, so no helper
    // may outlive the call. Joining also makes the helpers' results visible to the caller.
    for (std::thread& t : helpers) t.join();
}
}  // namespace

// Collects the glyphs, renders them in parallel, packs them, then copies them into a fresh atlas.
// The members change only once packing has succeeded, so a failed bake leaves the previous atlas
// usable.
bool GlyphAtlas::bake(const FontFile& font, const std::vector<char32_t>& codepoints, std::string& error) {
    const stbtt_fontinfo& info = font.info();
    std::vector<Image> images;
    for (char32_t cp : codepoints) {
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 is the font's missing-glyph entry; skipping it makes find return null for that
        // codepoint.
        if (index == 0) continue;
        images.push_back({cp, Glyph{index}, {}});
    }
    // Font units to atlas pixels: 2048 units per em give 32 / 2048 = 0.015625. Advances are not
    // scaled and stay in font units.
    const float scale = kEmPixels / static_cast<float>(font.unitsPerEm());
    // The list must be complete before this step, since growing it would move the elements the
    // jobs hold references to.
    forEachInParallel(images.size(), [&](std::size_t i) { bakeOne(info, scale, images[i].glyph, images[i].pixels); });
    if (!pack(images)) {
        error = "the glyphs do not fit a " + std::to_string(kAtlasWidth) + " x " + std::to_string(kMaxAtlasHeight) +
                " atlas";
        return false;
    }
    // Texels no image covers, the gaps included, read 0, the value farthest outside an outline.
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    glyphs_.clear();
    slots_.clear();
    for (const Image& im : images) {
        const Glyph& g = im.glyph;
        // Blank glyphs have height 0 and copy nothing. Otherwise a row lands at (y + row) * width_
        // + x: x 10, y 2, row 3 in a 1024 wide atlas is 5130.
        for (int row = 0; row < g.height; ++row)
            std::memcpy(&pixels_[static_cast<std::size_t>(g.y + row) * width_ + g.x],
                        &im.pixels[static_cast<std::size_t>(row) * g.width], static_cast<std::size_t>(g.width));
        if (slots_.size() <= im.codepoint) slots_.resize(im.codepoint + 1, -1);
        slots_[im.codepoint] = static_cast<int>(glyphs_.size());
        glyphs_.push_back(g);
    }
    return true;
}

// Tries ever taller atlases until every image fits. Blank glyphs take no space and stay at 0, 0.
bool GlyphAtlas::pack(std::vector<Image>& images) {
    std::vector<stbrp_rect> rects;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Glyph& g = images[i].glyph;
        // Skipped blanks make positions in the two lists differ, so the id carries the index into
        // the images.
        if (g.width > 0) rects.push_back({static_cast<int>(i), g.width + kGap, g.height + kGap, 0, 0, 0});
    }
    // One node per texel of width lets the packer place at full resolution. The context points
    // into this array, so it has to outlive the packing.
    std::vector<stbrp_node> nodes(kAtlasWidth);
    for (int height = 128; height <= kMaxAtlasHeight; height *= 2) {
        stbrp_context ctx;
        stbrp_init_target(&ctx, kAtlasWidth, height, nodes.data(), static_cast<int>(nodes.size()));
        // The result is nonzero only when all rectangles were placed; a partial layout is dropped
        // and the next height starts over.
        if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) continue;
        for (const stbrp_rect& r : rects) {
            images[static_cast<std::size_t>(r.id)].glyph.x = r.x;
            images[static_cast<std::size_t>(r.id)].glyph.y = r.y;
        }
        width_ = kAtlasWidth;
        height_ = height;
        return true;
    }
    return false;
}

// Layout: width, height and glyph count, then nine integers per glyph in rising codepoint order,
// then the texels. Integers keep the machine's byte order. Two glyphs in a 1024 x 128 atlas take
// 21 * 4 + 131072 = 131156 bytes.
std::vector<std::uint8_t> GlyphAtlas::encode() const {
    std::vector<std::int32_t> ints = {width_, height_, static_cast<std::int32_t>(glyphs_.size())};
    for (std::size_t cp = 0; cp < slots_.size(); ++cp) {
        if (slots_[cp] < 0) continue;
        const Glyph& g = glyphs_[static_cast<std::size_t>(slots_[cp])];
        ints.insert(ints.end(), {static_cast<std::int32_t>(cp), g.glyphIndex, g.advance, g.x, g.y, g.width, g.height,
                                 g.xOffset, g.yOffset});
    }
    std::vector<std::uint8_t> out(ints.size() * sizeof(std::int32_t) + pixels_.size());
    std::memcpy(out.data(), ints.data(), ints.size() * sizeof(std::int32_t));
    std::memcpy(out.data() + ints.size() * sizeof(std::int32_t), pixels_.data(), pixels_.size());
    return out;
}

// Everything is read into locals and checked first; the members are assigned only after the last
// test that can refuse the data.
bool GlyphAtlas::decode(const std::vector<std::uint8_t>& bytes) {
    // Copies instead of casting, so alignment does not matter. It checks no bounds itself; the
    // size tests below must come before the reads they cover.
    auto intAt = [&](std::size_t i) {
        std::int32_t v = 0;
        std::memcpy(&v, bytes.data() + i * sizeof v, sizeof v);
        return v;
    };
    if (bytes.size() < 3 * sizeof(std::int32_t)) return false;
    const std::int32_t w = intAt(0), h = intAt(1), count = intAt(2);
    if (w <= 0 || w > kAtlasWidth || h <= 0 || h > kMaxAtlasHeight || count < 0 ||
        static_cast<std::uint32_t>(count) > kMaxCodepoint)
        return false;
    const std::size_t ints = 3 + static_cast<std::size_t>(count) * kGlyphInts;
    const std::size_t texels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // An exact match keeps every later intAt inside the data. The limits above keep both products
    // small, so they cannot overflow.
    if (bytes.size() != ints * sizeof(std::int32_t) + texels) return false;
    std::vector<Glyph> glyphs;
    std::vector<int> slots;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const std::size_t at = 3 + i * kGlyphInts;
        const std::int32_t cp = intAt(at);
        Glyph g{intAt(at + 1), intAt(at + 2), intAt(at + 3), intAt(at + 4),
                intAt(at + 5), intAt(at + 6), intAt(at + 7), intAt(at + 8)};
        // Subtracting the size from the atlas avoids an overflow that x + width could have. In a
        // 1024 wide atlas, x 1000 with width 30 fails because 1000 > 994.
        const bool inside =
            g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0 && g.x <= w - g.width && g.y <= h - g.height;
        if (cp < 0 || static_cast<std::uint32_t>(cp) > kMaxCodepoint || !inside) return false;
        if (slots.size() <= static_cast<std::size_t>(cp)) slots.resize(static_cast<std::size_t>(cp) + 1, -1);
        // A codepoint may appear once; a second entry would leave the first glyph unreachable.
        if (slots[static_cast<std::size_t>(cp)] >= 0) return false;
        slots[static_cast<std::size_t>(cp)] = static_cast<int>(glyphs.size());
        glyphs.push_back(g);
    }
    width_ = w;
    height_ = h;
    glyphs_ = std::move(glyphs);
    slots_ = std::move(slots);
    pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(ints * sizeof(std::int32_t)), bytes.end());
    return true;
}

// The pointer goes into glyphs_, so the next successful bake or decode invalidates it.
const GlyphAtlas::Glyph* GlyphAtlas::find(char32_t codepoint) const {
    if (codepoint >= slots_.size() || slots_[codepoint] < 0) return nullptr;
    return &glyphs_[static_cast<std::size_t>(slots_[codepoint])];
}

}  // namespace pr
