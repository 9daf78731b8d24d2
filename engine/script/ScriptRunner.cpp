// Commands run in order; a failed expect is printed and the script goes on, so one run shows every failure.
#include "engine/script/ScriptRunner.h"

#include <filesystem>
#include <ostream>

#include "engine/os/SafeFile.h"
#include "engine/script/ScriptParser.h"

namespace pr {

namespace {
// Far longer than any session script; a file past this is none.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out)
    : commands_(ScriptCommands::global()), session_(engine, out, *this) {}

int ScriptRunner::runFile(const std::string& file) {
    // A folder, FIFO or device is refused by name: only a regular file is opened, never waiting on one.
    std::string text, why;
    switch (SafeFile::read(file, kMaxScriptBytes, text, why)) {
        case SafeFile::Read::Done:
            return runText(text, file);
        case SafeFile::Read::Missing:
            session_.out() << file << ": cannot read the script: there is no such file\n";
            return 2;
        case SafeFile::Read::TooBig:
        case SafeFile::Read::Unreadable:
            break;
    }
    session_.out() << file << ": cannot read the script: the file " << why << "\n";
    return 2;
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
