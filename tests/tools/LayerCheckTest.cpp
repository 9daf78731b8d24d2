// The include check: refused includes and rings of includes are reported by file and line, allowed ones are not,
// and the project's own rules keep the layers apart as the layout says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/layers/LayerCheck.h"
#include "tools/layers/LayerRules.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

// low <- mid <- top; mid/Hub.h is a layer of its own above top.
constexpr const char* kRules = R"(# a small tree
layer low  low/
layer mid  mid/
layer top  top/
layer hub  mid/Hub.h
mid uses low
top uses mid   # and so low
hub uses top
)";

// A text that does not parse fails the test but does not stop it: EXPECT records the error and the
// function still returns r as parse left it.
LayerRules rules(const std::string& text) {
    LayerRules r;
    std::string error;
    EXPECT_TRUE(LayerRules::parse(text, r, error)) << error;
    return r;
}

// Writes FILES (path: text) into a fresh folder and checks it.
std::vector<std::string> check(const std::map<std::string, std::string>& files) {
    // Each call in one process uses the same folder, so it is emptied before writing and removed
    // after the check; otherwise files of one case would be checked in the next.
    const fs::path root = fs::temp_directory_path() / ("pr-layers-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const auto& [path, text] : files) {
        // The folders in the path have to exist first, as opening an ofstream does not create
        // them.
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // The files are always checked against kRules, so the cases below can use only the layers low,
    // mid, top and hub.
    LayerReport report = LayerCheck::run(root, rules(kRules));
    // The tree can go before the return because the problems are plain strings held by the report.
    fs::remove_all(root);
    return report.problems;
}

TEST(LayerCheckTest, ReportsEachRefusedIncludeAndEachRingByFileAndLine) {
    const struct {
        const char* name;
        std::map<std::string, std::string> files;
        std::vector<std::string> problems;
    } cases[] = {
        {"a layer includes what it uses and what those use",
         {{"low/Base.h", "#pragma once\n"},
          {"mid/Part.h", "#include \"low/Base.h\"\n"},
          {"top/Game.cpp", "#include \"mid/Part.h\"\n#include \"low/Base.h\"\n#include \"top/Game.h\"\n"},
          {"top/Game.h", "#pragma once\n"}},
         {}},
        {"an include against the uses is refused",
         {{"low/Base.h", "#pragma once\n\n#include \"mid/Part.h\"\n"}, {"mid/Part.h", "#pragma once\n"}},
         {"low/Base.h:3: layer low may not include mid"}},
        {"the longest path decides the layer",
         {{"mid/Hub.h", "#include \"top/Game.h\"\n"},
          {"mid/Part.cpp", "#include \"top/Game.h\"\n"},
          {"top/Game.h", "#pragma once\n"}},
         {"mid/Part.cpp:1: layer mid may not include top"}},
        {"an include outside every layer is refused",
         {{"top/Game.cpp", "#include \"elsewhere/Thing.h\"\n"}},
         {"top/Game.cpp:1: \"elsewhere/Thing.h\" is in no layer"}},
        {"a ring of includes is refused even inside one layer",
         {{"mid/A.h", "#pragma once\n#include \"mid/B.h\"\n"},
          {"mid/B.h", "#include \"mid/C.h\"\n"},
          {"mid/C.h", "#include \"mid/A.h\"\n"}},
         {"mid/A.h:2: include cycle: mid/A.h -> mid/B.h -> mid/C.h -> mid/A.h"}},
        {"only quoted includes in code count",
         {{"low/Base.h",
           "#include <mid/Part.h>\n// #include \"mid/Part.h\"\n  #  include \"low/Other.h\"\n"
           "const char* s = \"#include \\\"mid/Part.h\\\"\";\n"},
          {"low/Other.h", "#pragma once\n"},
          {"low/notes.txt", "#include \"top/Game.h\"\n"}},
         {}},
    };
    // The whole lists are compared, so an extra, missing or reordered problem fails the case too.
    for (const auto& c : cases) EXPECT_EQ(check(c.files), c.problems) << c.name;
}

TEST(LayerCheckTest, RulesThatCannotHoldAreRefused) {
    // A fault in one line is reported with its number, counted from 1. The cycle needs two lines
    // to arise, a uses b and b uses a, so its message gives the path round and no line.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"layer a a/\nlayer b b/\na uses b\nb uses a\n", "the uses go round in a cycle: a -> b -> a"},
        {"layer a a/\na uses b\n", "line 2: no layer b"},
        {"layer a a/\nlayer b a/\n", "line 2: a/ is named twice"},
        {"layer a\n", "line 1: expected 'layer NAME PATH...' or 'NAME uses LAYER...'"},
    };
    for (const auto& c : cases) {
        LayerRules r;
        std::string error;
        EXPECT_FALSE(LayerRules::parse(c.text, r, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(LayerCheckTest, TheProjectsRulesKeepTheLayoutsLayersApart) {
    // The rules file is found from the folder above the test data, not from the working directory,
    // so the test can be started from anywhere.
    std::ifstream in(fs::path(PR_TEST_DATA).parent_path() / "tools/layers/layers.txt");
    std::ostringstream text;
    text << in.rdbuf();
    // If the file could not be read the text would be empty, and the layer lookups below would
    // fail.
    const LayerRules r = rules(text.str());
    // Files under engine/ fall into several layers: World.h is core, Engine.h is engine and
    // shared/Mesh.h is shared. A new path rule there can move a file to another layer without the
    // file changing.
    const struct {
        const char* file;
        const char* layer;
    } files[] = {
        {"engine/World.h", "core"},           {"engine/Engine.h", "engine"},
        {"engine/EngineClasses.h", "core"},   {"engine/shared/Mesh.h", "shared"},
        {"engine/window/Window.h", "window"}, {"flow/LevelJudge.cpp", "flow"},
        {"promo/Offer.h", "promo"},           {"tests/engine/EngineFixture.h", "tests"},
    };
    for (const auto& f : files) EXPECT_EQ(r.layerOf(f.file), f.layer) << f.file;
    // Permission has a direction: ads may include analytics but not the reverse, while flow and
    // gameplay may not include each other at all. The refused pairs matter most, since a uses line
    // added to the rules can also open the layers that the used one relies on.
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } pairs[] = {
        {"flow", "gameplay", false},  {"gameplay", "flow", false}, {"flow", "state", true},
        {"gameplay", "engine", true}, {"ads", "analytics", true},  {"analytics", "ads", false},
        {"promo", "state", true},     {"promo", "ads", false},     {"extras", "flow", false},
        {"state", "window", false},   {"state", "script", false},  {"engine", "state", false},
        {"core", "engine", false},    {"math", "core", false},     {"shared", "render", false},
        {"render", "ui", false},      {"ui", "render", true},      {"physics", "render", false},
        {"script", "ui", true},       {"gl", "engine", false},     {"window", "gl", true},
        {"app", "window", true},      {"app", "flow", true},       {"tests", "bench", false},
        {"tests", "gameplay", true},  {"bench", "script", true},
    };
    // The message names the pair, as a bare true or false would not show which rule changed.
    for (const auto& p : pairs) EXPECT_EQ(r.mayInclude(p.from, p.to), p.allowed) << p.from << " -> " << p.to;
}

}  // namespace
}  // namespace pr::test
