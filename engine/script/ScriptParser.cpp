// The script language: one command per line, '#' comments outside quotes, texts in double quotes.
#include "engine/script/ScriptParser.h"

namespace pr {

// Turns script text into checked lines of words, ready to run. parse cuts the text at newlines,
// splitLine cuts a line into words and notes which were quoted or touch the one before, and
// checkShape asks the command table whether the words fit. The first bad line ends the parse, so a
// mistake near the end of a script is found before its first command runs.
bool ScriptParser::splitLine(const std::string& line, ScriptLine& out, std::string& error) {
    std::size_t i = 0;
    // Where the last word ended, so a word starting right there is marked as glued to it.
    std::size_t lastEnd = std::string::npos;
    while (i < line.size()) {
        char ch = line[i];
        // Counting '\r' as a space lets files with CRLF line ends parse like any other, as parse
        // cuts only at '\n'.
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        // Reached only between words, which includes the spot right after a closing quote: in
        // `"a"#b` the rest is a comment.
        if (ch == '#') break;
        // For `"k"="v"`, k ends at index 3 and `=` starts there, so it is glued. The first word
        // never is, because lastEnd is still npos.
        out.glued.push_back(lastEnd == i);
        std::string word;
        if (ch == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // A backslash as the last character leaves closed false, so it is reported as
                    // an unterminated quote.
                    if (i >= line.size()) break;
                    char e = line[i++];
                    if (e == 'n')
                        word += '\n';
                    else if (e == '"' || e == '\\')
                        word += e;
                    else {
                        error = std::string("unknown escape \\") + e;
                        return false;
                    }
                    continue;
                }
                word += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            out.words.push_back(word);
            out.quoted.push_back(true);
            lastEnd = i;
            continue;
        }
        // A '#' inside a word is part of it ("ui#1.score"); only one that starts a word opens a comment.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"')
            word += line[i++];
        // A quote also ends a bare word, so `ab"c"` becomes `ab` and a glued, quoted `c`.
        out.words.push_back(word);
        out.quoted.push_back(false);
        lastEnd = i;
    }
    return true;
}

// The line must have at least one word, because the error path reads words[0]; parse skips blank
// and comment-only lines for this reason.
bool ScriptParser::checkShape(const ScriptLine& line, std::string& error, const ScriptCommands& commands) {
    const ScriptCommand* command = commands.find(line);
    if (!command) {
        std::string subs = commands.subUsages(line.words[0]);
        // A name that exists only with sub-commands lists their usages, so a mistyped `expect`
        // line shows the valid forms and not "unknown command".
        error = subs.empty() ? "unknown command '" + line.words[0] + "'" : "usage: " + subs;
        return false;
    }
    // A copy, so a shape check can add a hint for this line without changing the table.
    std::string usage = command->usage;
    if (!command->shape || command->shape(line, usage)) return true;
    error = "usage: " + usage;
    return false;
}

// Lines are appended to out, which is not cleared first. On failure it keeps the good lines before
// the bad one, so use it only when the result is true.
bool ScriptParser::parse(const std::string& text, const std::string& fileName, std::vector<ScriptLine>& out,
                         std::string& error, const ScriptCommands& commands) {
    std::size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Blank and comment lines are counted as well, so the number matches the line in the file.
        ++number;
        ScriptLine sl;
        sl.number = number;
        std::string why;
        if (!splitLine(line, sl, why) || (!sl.words.empty() && !checkShape(sl, why, commands))) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        if (!sl.words.empty()) out.push_back(std::move(sl));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return true;
}

}  // namespace pr
