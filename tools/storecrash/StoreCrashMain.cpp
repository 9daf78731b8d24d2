// pr-store-crash [--kills N] [--seed S] [--window-us U] [--dir DIR]: SIGKILLs a real store's writer N times (300 by
// default, sized for CI) at random moments of its flushes; exits 1 when a kill left an unreadable or wrong file.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tools/storecrash/StoreCrashRun.h"

namespace {

bool number(const std::string& text, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long kills = 300;
    long seed = 1;
    long window = 10000;
    std::filesystem::path dir;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        long value = 0;
        if (a == "--dir" && hasValue) {
            dir = args[++i];
        } else if ((a == "--kills" || a == "--seed" || a == "--window-us") && hasValue && number(args[i + 1], value)) {
            ++i;
            (a == "--kills" ? kills : a == "--seed" ? seed : window) = value;
        } else {
            std::cerr << "usage: pr-store-crash [--kills N] [--seed S] [--window-us U] [--dir DIR]\n";
            return 2;
        }
    }
    const bool ownDir = dir.empty();
    if (ownDir) dir = std::filesystem::temp_directory_path() / ("pr-store-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    pr::Log::setCapture(false);
    pr::StoreCrashRun run(dir, static_cast<std::uint64_t>(seed), static_cast<int>(window));
    std::string why;
    for (long k = 0; k < kills; ++k) {
        if (!run.round(why)) {
            std::cerr << "pr-store-crash: " << why << "\n";
            return 2;
        }
    }
    if (ownDir) std::filesystem::remove_all(dir);
    std::cout << run.report() << "\n";
    const auto& f = run.figures();
    return f.unreadable == 0 && f.wrongState == 0 ? 0 : 1;
}
