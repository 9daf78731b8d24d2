// Tests for the desktop platform: machine facts, URL checks and launching xdg-open without a shell.
#include "engine/Platform.h"

#include "engine/Log.h"
#include "tests/engine/TestFolder.h"

#include <gtest/gtest.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pr {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with the test.
struct TempDir : test::TestFolder {
    TempDir() : TestFolder("platform") {}
};

// Points PATH at one folder for the test's lifetime.
struct PathOverride {
    // Copied before setenv() runs, since that may invalidate the pointer from getenv(). The check
    // is needed because a std::string cannot be built from null, which getenv() returns when PATH
    // is unset.
    std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
    explicit PathOverride(const fs::path& dir) { ::setenv("PATH", dir.c_str(), 1); }
    ~PathOverride() { ::setenv("PATH", old.c_str(), 1); }
};

TEST(PlatformTest, DescribesThisMachine) {
    Platform p;
    // rfind with position 0 can only match at the start, which makes this a prefix test.
    EXPECT_EQ(p.osDescription().rfind("Linux ", 0), 0u) << p.osDescription();
    struct sysinfo info {};
    ASSERT_EQ(::sysinfo(&info), 0);
    // totalram counts blocks of mem_unit bytes. Widening first keeps the product from overflowing
    // a narrower type, and the division rounds down to whole megabytes.
    const auto totalMB = static_cast<long long>(info.totalram) * info.mem_unit / (1024 * 1024);
    EXPECT_EQ(p.systemMemoryMB(), totalMB);
    EXPECT_EQ(p.screenDpi(), 96.0f);
    EXPECT_EQ(p.kind(), PlatformKind::Other);
    EXPECT_EQ(p.reachability(), Reachability::ViaLocalArea);
}

TEST(PlatformTest, OnlyPlainWebUrlsAreOpenable) {
    const std::string longPath = "https://example.com/";
    // The prefix in longPath is 20 characters, so 2028 letters make a URL of exactly 2048, the
    // longest accepted, and one more is refused. The case with a NUL passes its length of 21
    // explicitly, because a plain literal would end at the NUL and become a valid URL.
    const struct {
        std::string url;
        bool openable;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1#top", true},
        {"HTTPS://Example.com/", true},
        {"https://user@example.com:8080/x", true},
        {longPath + std::string(2048 - longPath.size(), 'a'), true},
        {longPath + std::string(2049 - longPath.size(), 'a'), false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"httpx://example.com", false},
        {"http:/example.com", false},
        {" http://example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {"http://a b", false},
        {"http://example.com/\nSet-Cookie", false},
        {"http://example.com/\t", false},
        {"http://example.com/\x7f", false},
        {std::string("http://example.com/\0x", 21), false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The text is cut to 60 characters so that a failing long URL does not flood the output.
        EXPECT_EQ(Platform::isOpenableUrl(c.url), c.openable) << "url: " << c.url.substr(0, 60);
    }
}

TEST(PlatformTest, RefusedUrlIsLoggedWithoutControlCharacters) {
    Platform p;
    bool launched = false;
    // The assignment is also the return value: the launcher notes that it was called and reports
    // success, so a refusal can only come from the URL check.
    p.setUrlLauncher([&](const std::string&) { return launched = true; });
    const std::size_t logStart = Log::capturedCount();
    // Written raw, the newline would start a second log line and the escape sequence would colour
    // a terminal.
    EXPECT_FALSE(p.openUrl("javascript:x\n\x1b[31mforged line"));
    EXPECT_FALSE(launched);
    EXPECT_TRUE(p.openedUrls().empty());
    const auto lines = Log::capturedSince(logStart);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Refused to open URL: javascript:x", 0), 0u) << lines[0];
    // char may be signed; without the cast, bytes from 0x80 up would be negative and count as
    // control characters.
    for (char c : lines[0]) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f);
}

TEST(PlatformTest, AcceptedUrlGoesToTheLauncher) {
    Platform p;
    std::vector<std::string> launched;
    p.setUrlLauncher([&](const std::string& url) {
        launched.push_back(url);
        // Fails for one URL only, to show that openUrl() passes on the launcher's own result.
        return url.find("fail") == std::string::npos;
    });
    EXPECT_TRUE(p.openUrl("https://example.com/ok"));
    EXPECT_FALSE(p.openUrl("https://example.com/fail"));
    const std::vector<std::string> both{"https://example.com/ok", "https://example.com/fail"};
    EXPECT_EQ(launched, both);
    // Both URLs are recorded: the list holds what was handed to the launcher, whether or not the
    // launch succeeded.
    EXPECT_EQ(p.openedUrls(), both);
}

// The fake writes its arguments to OUT; a shell in between would have expanded the $(...) and `...`.
TEST(PlatformTest, XdgOpenGetsTheUrlAsOneArgument) {
    TempDir dir;
    const fs::path out = dir.path / "args.txt";
    const fs::path fake = dir.path / "xdg-open";
    // The script writes the argument count and the first argument to a .part file and then renames
    // it. The wait below looks only for the final name, so it cannot read a half-written file.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '"
                        << out.string() << ".part' '" << out.string() << "'\n";
    // The fake needs its execute permission to be run as a program.
    fs::permissions(fake, fs::perms::owner_all);
    const std::string url = "https://example.com/?a=$(touch%20pwned);b=`id`&c='x'";
    {
        // The test folder comes first so that the fake wins over an installed xdg-open; the system
        // folders stay because the script itself calls mv.
        PathOverride path(dir.path.string() + ":/usr/bin:/bin");
        Platform p;
        ASSERT_TRUE(p.openUrl(url));
    }
    // Waits for the detached launch to finish; the bound only stops a hang.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream args;
    args << in.rdbuf();
    // The leading 1 is the argument count, so the spaces, quotes and separators a shell would act
    // on arrived as part of one unchanged string.
    EXPECT_EQ(args.str(), "1\n" + url + "\n");
}

TEST(PlatformTest, MissingXdgOpenIsLoggedAndFails) {
    TempDir dir;
    // The folder is empty and is the whole PATH, so no xdg-open can be found even if the machine
    // has one.
    PathOverride path(dir.path);
    Platform p;
    const std::size_t logStart = Log::capturedCount();
    EXPECT_FALSE(p.openUrl("https://example.com/"));
    EXPECT_EQ(Log::capturedSince(logStart).size(), 1u);
}

TEST(PlatformTest, KindNamesRoundTripIgnoringCase) {
    const struct {
        PlatformKind kind;
        const char* name;
        const char* otherCase;
    } cases[] = {
        {PlatformKind::Android, "Android", "ANDROID"},
        {PlatformKind::IOS, "iOS", "ios"},
        {PlatformKind::Other, "other", "Other"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(Platform::kindName(c.kind), c.name);
        for (const char* text : {c.name, c.otherCase}) {
            // Starts as a different kind from the expected one, so a parse that returns true
            // without storing a result fails. For Other it starts as Android, for the rest as
            // Other.
            PlatformKind parsed = c.kind == PlatformKind::Other ? PlatformKind::Android : PlatformKind::Other;
            EXPECT_TRUE(Platform::parseKind(text, parsed)) << text;
            EXPECT_EQ(parsed, c.kind) << text;
        }
    }
    // A refused name must leave the caller's value alone, for unknown text as well as for empty
    // text.
    PlatformKind untouched = PlatformKind::IOS;
    EXPECT_FALSE(Platform::parseKind("windows", untouched));
    EXPECT_FALSE(Platform::parseKind("", untouched));
    EXPECT_EQ(untouched, PlatformKind::IOS);
}

}  // namespace
}  // namespace pr
