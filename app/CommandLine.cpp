// Flags are checked strictly: a bad value is an error, never a silent default.
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace pr {

const char* CommandLine::usage() {
    return "usage: pendulum-rush [--headless] [--scene NAME] [--script FILE] [--seconds S] [--autoplay]\n"
           "                     [--data-dir DIR] [--log FILE] [--seed N] [--help] [--version]\n";
}

bool CommandLine::parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--scene" || a == "--script" || a == "--data-dir" || a == "--log") {
            if (!value(v)) return false;
            if (a == "--scene") out.scene = v;
            if (a == "--script") out.script = v;
            if (a == "--data-dir") out.dataDir = v;
            if (a == "--log") out.logFile = v;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            if (*end != '\0' || !std::isfinite(s) || s <= 0 || s > 1e7) {
                error = "--seconds needs a positive number, not '" + v + "'";
                return false;
            }
            out.seconds = s;
            out.secondsGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            errno = 0;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            if (*end != '\0' || errno == ERANGE || v[0] == '-') {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            out.seed = s;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace pr
