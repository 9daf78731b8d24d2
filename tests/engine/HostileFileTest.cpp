// Every reader of a file the game did not just write: a FIFO in its place returns at once with one line naming it, and
// a symbolic link in the game's own cache folders is not followed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/FontCache.h"
#include "engine/render/FontFile.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/JsonFile.h"
#include "engine/script/ScriptRunner.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/FifoGuard.h"
#include "tests/engine/TestFolder.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;
// The log lines since MARK that mention TEXT, one per line.
std::string logMentioning(std::size_t mark, const std::string& text) {
    // Comes back empty when no line matches, so a reader that fails without a word fails the
    // caller's search for the file name.
    std::string out;
    for (const std::string& l : Log::capturedSince(mark))
        if (l.find(text) != std::string::npos) out += l + "\n";
    return out;
}

// Turns a throwing loader into text the tests can search. Only ContentError is caught; another
// exception type goes on up and fails the test. The line given back when nothing was thrown holds
// neither a file name nor a reason, so the callers' checks fail on it and print it.
std::string contentError(const std::function<void()>& load) {
    try {
        load();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(no content error)";
}

// Points both caches at a folder of the test's own, so a test can plant a FIFO or a link exactly
// where a cache will look.
class HostileFileTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SpriteCache::setFolder(dir.path / "sprites");
        FontCache::setFolder(dir.path / "fonts");
        fs::create_directories(dir.path / "sprites");
        fs::create_directories(dir.path / "fonts");
    }
    void TearDown() override {
        // The cache folders are set through static calls and would outlast the test, so both are
        // reset before the next one runs.
        SpriteCache::setFolder({});
        FontCache::setFolder({});
        EngineFixture::TearDown();
    }

public:
    // Public because the readers' lambdas call it through a HostileFileTest reference, and a
    // TEST_F body, being in a derived class, may not reach a protected member that way. The exit
    // status is put after the script's output, so one string carries both, such as "... status 2".
    std::string runScript(const std::string& file) {
        std::ostringstream out;
        ScriptRunner runner(eng(), out);
        const int status = runner.runFile(file);
        return out.str() + "status " + std::to_string(status);
    }

protected:
    TestFolder dir{"hostile"};
};

// Where the FIFO goes, and what reads it, giving back the line the reader said.
struct Reader {
    const char* what;
    std::string file;  // under the test folder
    std::function<std::string(HostileFileTest&, const fs::path&)> read;
    const char* status = "";  // for a script: how it ends
};

TEST_F(HostileFileTest, AFifoInPlaceOfAnyFileIsRefusedAtOnceWithALine) {
    const Reader readers[] = {
        {"sprite cache", "sprites/77.rgba",
         [](HostileFileTest&, const fs::path&) {
             // Taken before the read, so that only lines logged by this read are searched.
             const std::size_t mark = Log::capturedCount();
             std::vector<std::uint8_t> px;
             if (SpriteCache::read(77, 2, 1, px)) return std::string("(taken)");
             return logMentioning(mark, "77.rgba");
         }},
        {"font cache", "fonts/" + FontCache::fileFor(78).filename().string(),
         [](HostileFileTest&, const fs::path&) {
             const std::size_t mark = Log::capturedCount();
             GlyphAtlas atlas;
             if (FontCache::read(78, atlas)) return std::string("(taken)");
             return logMentioning(mark, FontCache::fileFor(78).filename().string());
         }},
        {"scene file", "scenes/Hostile.json",
         [](HostileFileTest&, const fs::path& f) {
             return contentError([&] { readJsonFile(f, "scenes/Hostile.json"); });
         }},
        {"texture", "textures/Hostile.png",
         [](HostileFileTest&, const fs::path& f) {
             return contentError([&] { Texture::load(AssetSource{"textures/Hostile", f, "textures/Hostile.png"}); });
         }},
        {"sound clip", "sounds/Hostile.wav",
         [](HostileFileTest&, const fs::path& f) {
             return contentError([&] { AudioClip::load(AssetSource{"sounds/Hostile", f, "sounds/Hostile.wav"}); });
         }},
        {"asset by name", "textures/Named.png",
         [](HostileFileTest&, const fs::path& f) {
             // The store's root is two levels above the FIFO: for <root>/textures/Named.png, the
             // name "textures/Named" and the registered ".png" lead back to it.
             AssetStore store(f.parent_path().parent_path());
             store.registerKind(Texture::kKind, {".png"}, [](const AssetSource& s) { return Texture::load(s); });
             return contentError([&] { store.load(Texture::kKind, "textures/Named"); });
         }},
        {"font file", "Hostile.ttf",
         [](HostileFileTest&, const fs::path& f) {
             std::string error;
             if (FontFile::open(f, error)) return std::string("(taken)");
             // The path is put in front here, so for this row the file name check is met by this
             // line and not by what open() says.
             return f.string() + ": " + error;
         }},
        {"script file", "Hostile.script", [](HostileFileTest& t, const fs::path& f) { return t.runScript(f.string()); },
         "status 2"},
        {"net serve file", "served.json",
         [](HostileFileTest& t, const fs::path& f) {
             // The script itself is a regular file; the FIFO is what its one command names. So the
             // run ends with status 1, where a script that cannot be read ends with 2.
             const fs::path script = f.parent_path() / "serve.script";
             // The unnamed stream closes at the end of this statement, so the script is fully
             // written before it is run.
             std::ofstream(script) << "net serve http://game.test/a served.json\n";
             return t.runScript(script.string());
         },
         "status 1"},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.what);
        const fs::path fifo = dir.path / r.file;
        fs::create_directories(fifo.parent_path());
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Opening a FIFO to read blocks until a writer comes, and none does here. The read
        // therefore runs under promptly(), which gives no value if it has not returned in time.
        const std::optional<std::string> said = promptly(fifo, [&] { return r.read(*this, fifo); });
        if (!said) {
            ADD_FAILURE() << "still blocked after " << kFifoPatience.count() << " s";
            // Goes on to the next reader, so one that blocks does not hide the results of the
            // rest.
            continue;
        }
        EXPECT_NE(said->find(fs::path(r.file).filename().string()), std::string::npos) << *said;
        EXPECT_NE(said->find("is not a regular file"), std::string::npos) << *said;
        EXPECT_NE(said->find(r.status), std::string::npos) << *said;
        // Refusing must leave the FIFO as it was, neither removed nor replaced; symlink_status
        // looks at the entry itself.
        EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    }
}

TEST_F(HostileFileTest, ALinkInACacheFolderIsNotFollowed) {
    // A whole, valid cache file outside the cache folders, and a link to it where each cache looks.
    const std::vector<std::uint8_t> px = {1, 2, 3, 4, 5, 6, 7, 8};
    SpriteCache::write(91, 2, 1, px);
    const fs::path outside = dir.path / "elsewhere.rgba";
    fs::rename(dir.path / "sprites/91.rgba", outside);
    fs::create_symlink(outside, dir.path / "sprites/91.rgba");
    std::vector<std::uint8_t> back;
    const std::size_t mark = Log::capturedCount();
    // The file behind the link is whole and has the right key and size, so only the link can be
    // the reason for refusing it.
    EXPECT_FALSE(SpriteCache::read(91, 2, 1, back));
    const std::string said = logMentioning(mark, "91.rgba");
    EXPECT_NE(said.find("symbolic link"), std::string::npos) << said;
    // Painting again replaces the link, never what it led to.
    SpriteCache::write(91, 2, 1, {9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(fs::symlink_status(dir.path / "sprites/91.rgba").type(), fs::file_type::regular);
    // The file holds 16 bytes ahead of the pixels: 16 + 8 = 24. The second write used all 9s, so
    // had it gone through the link, the bytes from 16 on would no longer be 1 to 8.
    EXPECT_EQ(readWholeFile(outside).size(), 16u + px.size());
    EXPECT_EQ(readWholeFile(outside).substr(16), std::string(px.begin(), px.end()));
}

TEST_F(HostileFileTest, ALinkToAFontAtlasIsNotFollowed) {
    const fs::path outside = dir.path / "elsewhere.font";
    // These bytes are no font atlas, so read() could return false for them too; it is the logged
    // "symbolic link" that shows the link was noticed.
    std::ofstream(outside) << "whatever it holds";
    fs::create_symlink(outside, FontCache::fileFor(92));
    const std::size_t mark = Log::capturedCount();
    GlyphAtlas atlas;
    EXPECT_FALSE(FontCache::read(92, atlas));
    const std::string said = logMentioning(mark, FontCache::fileFor(92).filename().string());
    EXPECT_NE(said.find("symbolic link"), std::string::npos) << said;
}

// Installed content may be linked by packaging: a link that leads to a regular file is read.
TEST_F(HostileFileTest, AContentFileMayBeALinkToARegularFile) {
    const fs::path real = dir.path / "real.json";
    std::ofstream(real) << R"({"objects": []})";
    fs::create_directories(dir.path / "scenes");
    fs::create_symlink(real, dir.path / "scenes/Linked.json");
    EXPECT_TRUE(readJsonFile(dir.path / "scenes/Linked.json", "scenes/Linked.json").is_object());
    const fs::path fifo = dir.path / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, dir.path / "scenes/ToPipe.json");
    // A link is judged by what it leads to, so one to a FIFO is refused like the FIFO itself.
    // promptly() is given the pipe, not the link.
    const auto said = promptly(fifo, [&] {
        return contentError([&] { readJsonFile(dir.path / "scenes/ToPipe.json", "scenes/ToPipe.json"); });
    });
    ASSERT_TRUE(said);
    // The message has to name the content file that was asked for, not the pipe behind it.
    EXPECT_NE(said->find("scenes/ToPipe.json"), std::string::npos) << *said;
    EXPECT_NE(said->find("is not a regular file"), std::string::npos) << *said;
}

}  // namespace
}  // namespace pr::test
