// Painted sprites kept between runs: a kept picture comes back whole, anything else is painted again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/SpriteCache.h"

namespace pr::test {

// Checks the on-disk store of painted sprites, which finds a picture by a key made from its source
// file and size. Each test writes a small source file, takes its key, points the store at a
// folder, writes pixels and reads them back, then tampers with the folder's contents. The folder
// is one setting shared by all callers, so a test clears it before deleting its directory.
TEST(SpriteCacheTest, KeepsWholePicturesAndRefusesAnythingElse) {
    auto dir = std::filesystem::temp_directory_path() / "pr-sprite-cache-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // keyOf reads it.
    std::ofstream(dir / "Dot.json") << R"({"width": 2, "height": 1, "shapes": []})";
    const std::uint64_t key = SpriteCache::keyOf(dir / "Dot.json", 2, 1);
    ASSERT_NE(key, 0u);
    EXPECT_NE(key, SpriteCache::keyOf(dir / "Dot.json", 2, 2));
    // 0 stands for "no key", given when the source file cannot be read.
    EXPECT_EQ(SpriteCache::keyOf(dir / "Missing.json", 2, 1), 0u);

    std::vector<std::uint8_t> px = {1, 2, 3, 4, 5, 6, 7, 8}, back;
    // Off without a folder.
    SpriteCache::setFolder({});
    SpriteCache::write(key, 2, 1, px);
    EXPECT_FALSE(SpriteCache::read(key, 2, 1, back));

    SpriteCache::setFolder(dir / "cache");
    SpriteCache::write(key, 2, 1, px);
    ASSERT_TRUE(SpriteCache::read(key, 2, 1, back));
    EXPECT_EQ(back, px);
    // Another size under the same key, or a file cut short, is not taken.
    EXPECT_FALSE(SpriteCache::read(key, 1, 2, back));
    // A file of the right size whose head is not a kept picture's is not taken either.
    for (const auto& e : std::filesystem::directory_iterator(dir / "cache")) {
        // Opening for both reading and writing keeps the contents, so put() replaces just the
        // first byte and the length stays right. The stream closes with each pass, before the read
        // below.
        std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
        f.put('X');
    }
    back.clear();
    EXPECT_FALSE(SpriteCache::read(key, 2, 1, back));
    EXPECT_TRUE(back.empty());
    for (const auto& e : std::filesystem::directory_iterator(dir / "cache")) std::filesystem::resize_file(e.path(), 20);
    EXPECT_FALSE(SpriteCache::read(key, 2, 1, back));
    SpriteCache::setFolder({});
    std::filesystem::remove_all(dir);
}

TEST(SpriteCacheTest, AWriteLeavesOneRegularFileAndNeverWritesThroughALink) {
    auto dir = std::filesystem::temp_directory_path() / "pr-sprite-cache-link-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "cache");
    std::ofstream(dir / "Dot.json") << R"({"width": 2, "height": 1, "shapes": []})";
    std::ofstream(dir / "outside") << "keep";
    const std::uint64_t key = SpriteCache::keyOf(dir / "Dot.json", 2, 1);
    SpriteCache::setFolder(dir / "cache");
    const std::vector<std::uint8_t> px = {1, 2, 3, 4, 5, 6, 7, 8};
    SpriteCache::write(key, 2, 1, px);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir / "cache")) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u) << "no temp file is left beside the picture";
    // The same key gives the same path, so a link placed here stands exactly where the next write
    // goes. That write must replace the link and leave its target's text alone.
    std::filesystem::remove(files[0]);
    std::filesystem::create_symlink(dir / "outside", files[0]);
    SpriteCache::write(key, 2, 1, px);
    EXPECT_FALSE(std::filesystem::is_symlink(files[0]));
    std::ifstream outside(dir / "outside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "keep");
    std::vector<std::uint8_t> back;
    EXPECT_TRUE(SpriteCache::read(key, 2, 1, back));
    SpriteCache::setFolder({});
    std::filesystem::remove_all(dir);
}

}  // namespace pr::test
