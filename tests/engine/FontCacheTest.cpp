// Tests for the font cache: a baked atlas is written, read back the same, and a damaged or foreign file is baked again
// and replaced.
#include "engine/render/FontCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FontFile.h"
#include "engine/render/GlyphAtlas.h"

namespace pr {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The tests bake a real system font, so they need it installed at this path. Font::load runs the
// whole path: it looks in the cache folder, bakes on a miss and writes the result, so a first load
// fills the folder and a second one reads from it. The tests then compare files and atlases byte
// by byte, or spoil the file in between. The cache folder is a global setting, pointed at a folder
// of the test's own and reset afterwards.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontCacheTest : public ::testing::Test {
protected:
    FontCacheTest() {
        Log::setEchoStderr(false);
        // The folder's path is ready here although it is declared last, as member initialisers run
        // before the constructor's body.
        FontCache::setFolder(dir);
    }
    ~FontCacheTest() override {
        FontCache::setFolder({});
        Log::setEchoStderr(true);
        fs::remove_all(dir);
    }
    // The one cache file the folder holds.
    fs::path cacheFile() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
        // None or several files give an empty path, so the callers' check for one also fails when
        // a second file is left behind.
        return files.size() == 1 ? files[0] : fs::path();
    }
    static Bytes readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeAll(const fs::path& p, const Bytes& b) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // The atlas a fresh bake of the system font makes, without the cache.
    static Bytes freshBake() {
        std::string error;
        auto file = FontFile::open(kSystemFont, error);
        GlyphAtlas atlas;
        std::vector<char32_t> cps;
        // These two ranges, 95 printable ASCII and 96 Latin-1 characters, have to match the set
        // Font::load bakes, or the comparison with the cached atlas fails.
        for (char32_t c = 0x20; c <= 0x7e; ++c) cps.push_back(c);
        for (char32_t c = 0xa0; c <= 0xff; ++c) cps.push_back(c);
        if (!file || !atlas.bake(*file, cps, error)) return {};
        return atlas.encode();
    }

    fs::path dir = fs::temp_directory_path() / ("pr-fontcache-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(FontCacheTest, ABakedAtlasIsKeptAndReadBackTheSame) {
    auto baked = Font::load(kSystemFont);
    ASSERT_TRUE(baked);
    const fs::path file = cacheFile();
    ASSERT_FALSE(file.empty());
    const Bytes written = readAll(file);
    auto read = Font::load(kSystemFont);
    ASSERT_TRUE(read);
    // Read, not baked again: the file is untouched, and the atlas is the one a bake makes.
    EXPECT_EQ(readAll(file), written);
    EXPECT_EQ(read->atlas(), baked->atlas());
    EXPECT_EQ(read->atlasWidth(), baked->atlasWidth());
    EXPECT_EQ(read->atlasHeight(), baked->atlasHeight());
    std::vector<GlyphQuad> a, b;
    // The text mixes plain and accented letters, so glyphs from both baked ranges are laid out and
    // compared.
    baked->layout("Pendulum Rush: 1 234 coins, ÀÉÎõü", 40, {0, 0, 500, 200}, "center", a);
    read->layout("Pendulum Rush: 1 234 coins, ÀÉÎõü", 40, {0, 0, 500, 200}, "center", b);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x0, b[i].x0);
        EXPECT_EQ(a[i].u0, b[i].u0);
        EXPECT_EQ(a[i].v1, b[i].v1);
    }
    GlyphAtlas fromFile;
    // The file's name without its extension is the cache key in decimal, which lets the test read
    // the file directly.
    ASSERT_TRUE(FontCache::read(std::stoull(file.stem().string()), fromFile));
    EXPECT_EQ(fromFile.encode(), freshBake());
}

TEST_F(FontCacheTest, ADamagedFileIsBakedAgainAndReplaced) {
    ASSERT_TRUE(Font::load(kSystemFont));
    const fs::path file = cacheFile();
    ASSERT_FALSE(file.empty());
    const Bytes good = readAll(file);
    struct Damage {
        const char* what;
        Bytes (*make)(const Bytes&);
    };
    const Damage damages[] = {
        {"empty", [](const Bytes&) { return Bytes(); }},
        {"cut short", [](const Bytes& b) { return Bytes(b.begin(), b.begin() + static_cast<long>(b.size() / 2)); }},
        {"a flipped atlas byte",
         [](const Bytes& b) {
             Bytes d = b;
             // One changed bit leaves the size as it was, so a check of the length alone would
             // accept this file.
             d[d.size() - 100] ^= 0x40;
             return d;
         }},
        {"a flipped glyph number",
         [](const Bytes& b) {
             Bytes d = b;
             d[48] ^= 0x01;
             return d;
         }},
        {"a bad magic",
         [](const Bytes& b) {
             Bytes d = b;
             d[0] = 'X';
             return d;
         }},
        {"a trailing byte",
         [](const Bytes& b) {
             Bytes d = b;
             // All the bytes before it are intact, so the reader must also insist that the file
             // ends where the data does.
             d.push_back(0);
             return d;
         }},
        {"garbage", [](const Bytes& b) { return Bytes(b.size(), 0xa5); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Every damage starts from the good bytes, so the cases do not build on each other.
        writeAll(file, d.make(good));
        GlyphAtlas atlas;
        EXPECT_FALSE(FontCache::read(std::stoull(file.stem().string()), atlas));
        // A failed read must leave the atlas empty, not partly filled from the damaged file.
        EXPECT_EQ(atlas.width(), 0);
        auto font = Font::load(kSystemFont);
        ASSERT_TRUE(font);
        // Equal bytes show both that the damaged file was replaced and that baking the same font
        // twice gives the same result.
        EXPECT_EQ(readAll(file), good);
    }
}

TEST_F(FontCacheTest, TheKeyFollowsTheFontAndTheGlyphSet) {
    // The two fonts have the same length and differ in the last byte alone, so the key must depend
    // on the content up to its end.
    const std::vector<unsigned char> font = {1, 2, 3, 4}, other = {1, 2, 3, 5};
    const std::vector<char32_t> latin = {U'a', U'b'}, more = {U'a', U'b', U'c'};
    EXPECT_EQ(FontCache::keyOf(font, latin), FontCache::keyOf(font, latin));
    EXPECT_NE(FontCache::keyOf(font, latin), FontCache::keyOf(other, latin));
    EXPECT_NE(FontCache::keyOf(font, latin), FontCache::keyOf(font, more));
    // A file kept under another key is not taken for this one.
    GlyphAtlas atlas;
    ASSERT_TRUE(Font::load(kSystemFont));
    const fs::path file = cacheFile();
    // The copy is undamaged and only its name is wrong. Refusing it takes a key that can be
    // checked against the file's content, not just its name.
    fs::copy_file(file, FontCache::fileFor(7));
    EXPECT_FALSE(FontCache::read(7, atlas));
}

}  // namespace
}  // namespace pr
