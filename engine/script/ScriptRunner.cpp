// Commands run in order; a failed expect is printed and the script goes on, so one run shows every failure.
#include "engine/script/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/script/ScriptParser.h"

namespace pr {

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out)
    : commands_(ScriptCommands::global()), session_(engine, out, *this) {}

int ScriptRunner::runFile(const std::string& file) {
    // A folder opens like a file and reads as empty text: it is refused by name.
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open() || !in) {
        session_.out() << file << ": cannot read the script\n";
        return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return runText(ss.str(), file);
}

int ScriptRunner::runText(const std::string& text, const std::string& fileName) {
    std::vector<ScriptLine> lines;
    std::string error;
    if (!ScriptParser::parse(text, fileName, lines, error, commands_)) {
        session_.out() << "malformed script: " << error << "\n";
        return 2;
    }
    // A script that checks nothing would pass whatever the game does.
    if (lines.empty()) {
        session_.out() << "malformed script: " << fileName << ": no commands\n";
        return 2;
    }
    session_.setScriptFolder(std::filesystem::path(fileName).parent_path());
    return run(lines);
}

int ScriptRunner::run(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& l : lines) {
        // The parser has checked every line against this same table.
        commands_.find(l)->handler(session_, l);
        if (session_.stopped()) return 2;
    }
    if (session_.failures() > 0) {
        session_.out() << session_.failures() << " expectation(s) failed\n";
        return 1;
    }
    return 0;
}

}  // namespace pr
