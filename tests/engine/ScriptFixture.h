// A headless engine that runs session scripts from the test's own text and keeps what they printed.
#pragma once

#include <sstream>
#include <string>

#include "engine/script/ScriptRunner.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

class ScriptFixture : public EngineFixture {
protected:
    // The script's exit status; what it printed is in `out`.
    int run(const std::string& text) {
        out.str("");
        ScriptRunner r(eng(), out);
        return r.runText(text, "t.script");
    }
    std::ostringstream out;
};

}  // namespace pr::test
