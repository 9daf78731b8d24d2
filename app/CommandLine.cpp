// Flags are checked strictly: a bad value is an error, never a silent default.
#include "app/CommandLine.h"

#include <iostream>

#include "app/AppIdentity.h"
#include "app/PlainDecimal.h"

namespace pr {

// Turns the argument list into a CommandLine in one pass from left to right, and decides whether
// the game starts at all. answer() drops the program's name and hands the rest to parse(), which
// fills the struct flag by flag and then tests pairs of flags that exclude each other. The first
// error ends the parse, and answer() prints it above this usage text. The text and parse()'s chain
// of comparisons are separate lists, so a new flag has to be added to both.
const char* CommandLine::usage() {
    return "usage: pendulum-rush [--headless] [--scene NAME] [--script FILE] [--seconds S] [--autoplay]\n"
           "                     [--data-dir DIR] [--log FILE] [--seed N] [--screenshot FILE]\n"
           "                     [--size WxH] [--fullscreen] [--fps N] [--render-scale S] [--net online|offline]\n"
           "                     [--ads-fill on|off] [--ads-latency SECONDS] [--sample-every S] [--help] [--version]\n";
}

// OUT is written as the flags are read, so after a failure it still holds those before the bad
// one. A flag given twice keeps its last value.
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
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--scene" || a == "--script" || a == "--data-dir" || a == "--log" || a == "--screenshot") {
            // These five take free text: only emptiness is refused here, and a file or scene that
            // cannot be used shows up later, when the run starts.
            if (!value(v)) return false;
            if (a == "--screenshot") out.screenshot = v;
            if (a == "--scene") out.scene = v;
            if (a == "--script") out.script = v;
            if (a == "--data-dir") out.dataDir = v;
            if (a == "--log") out.logFile = v;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            if (!PlainDecimal::number(v, s) || s <= 0 || s > 1e7) {
                error = "--seconds needs a positive number, not '" + v + "'";
                return false;
            }
            out.seconds = s;
            // Kept apart from the number because 60 is also the default: GameRun must tell a
            // requested 60 seconds from no request when it picks the run's ending.
            out.secondsGiven = true;
        } else if (a == "--sample-every") {
            if (!value(v)) return false;
            double s = 0;
            if (!PlainDecimal::number(v, s) || s < 1 || s > 1e7) {
                error = "--sample-every needs a number of seconds, 1 or more, not '" + v + "'";
                return false;
            }
            out.sampleEvery = s;
        } else if (a == "--size") {
            if (!value(v)) return false;
            const auto x = v.find('x');
            std::uint64_t w = 0, h = 0;
            // "1280x720" splits at index 4 into 1280 and 720. The npos test has to come first:
            // without it "800" would pass as 800x800, since substr(0, npos) and substr(npos + 1),
            // which wraps to 0, both give the whole text. The upper bounds also keep the casts to
            // int exact.
            if (x == std::string::npos || !PlainDecimal::whole(v.substr(0, x), w) ||
                !PlainDecimal::whole(v.substr(x + 1), h) || w < 160 || h < 120 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT (at least 160x120), not '" + v + "'";
                return false;
            }
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
        } else if (a == "--fps") {
            if (!value(v)) return false;
            std::uint64_t n = 0;
            // N is unsigned, so only the top needs a test; 0 passes and means no cap.
            if (!PlainDecimal::whole(v, n) || n > 1000) {
                error = "--fps needs a whole number from 0 (no cap) to 1000, not '" + v + "'";
                return false;
            }
            out.fps = static_cast<int>(n);
        } else if (a == "--render-scale") {
            if (!value(v)) return false;
            double s = 0;
            if (!PlainDecimal::number(v, s) || s < 0.25 || s > 1) {
                error = "--render-scale needs a number from 0.25 to 1, not '" + v + "'";
                return false;
            }
            out.renderScale = static_cast<float>(s);
        } else if (a == "--ads-fill") {
            if (!value(v)) return false;
            if (v != "on" && v != "off") {
                error = "--ads-fill needs on or off, not '" + v + "'";
                return false;
            }
            // Only "on" and "off" get this far, so anything that isn't "on" is "off". Assigning at
            // all matters too: an unset option leaves the engine's default alone.
            out.adsFill = v == "on";
        } else if (a == "--ads-latency") {
            if (!value(v)) return false;
            double s = 0;
            if (!PlainDecimal::number(v, s)) {
                error = "--ads-latency needs a number of seconds, 0 or more, not '" + v + "'";
                return false;
            }
            out.adsLatency = s;
        } else if (a == "--net") {
            if (!value(v)) return false;
            if (v != "online" && v != "offline") {
                error = "--net needs online or offline, not '" + v + "'";
                return false;
            }
            out.netOnline = v == "online";
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint64_t s = 0;
            if (!PlainDecimal::whole(v, s)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            out.seed = s;
        } else {
            // Comparisons are exact and there are no positional arguments, so a bare word or
            // "--fps=30" ends here as well.
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Tested after the loop, so the order of the two flags on the line makes no difference.
    if (out.headless && out.screenshot) {
        error = "--screenshot needs a window: drop --headless";
        return false;
    }
    // Unset and "offline" both pass; only an explicit "online" clashes with a script.
    if (out.script && out.netOnline.value_or(false)) {
        error = "--net online: a script run answers web requests from its net commands, never the network";
        return false;
    }
    return true;
}

// ARGC must be at least 1, as the range starts after the program's name. Parsing comes before the
// help check, so "--help --fps x" reports the bad value and gives 2. With both --help and
// --version, only the usage is printed.
std::optional<int> CommandLine::answer(int argc, char** argv, CommandLine& out, std::string& error) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!parse(args, out, error)) {
        std::cerr << "pendulum-rush: " << error << "\n" << usage();
        return 2;
    }
    if (out.help) {
        std::cout << usage();
        return 0;
    }
    if (out.version) {
        std::cout << "pendulum-rush " << AppIdentity::kVersion << "\n";
        return 0;
    }
    return std::nullopt;
}

}  // namespace pr
