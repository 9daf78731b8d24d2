// The files are counted from /proc/self/fd, less the one the count itself holds open.
#include "app/ProcessSampler.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

namespace pr {

namespace {
// The number after NAME in /proc/self/status ("VmRSS:	 21112 kB"); -1 when it is not there.
long statusField(const std::string& name) {
    std::ifstream in("/proc/self/status");
    std::string key;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        long value = -1;
        if (fields >> key >> value && key == name + ":") return value;
    }
    return -1;
}

}  // namespace

long ProcessSampler::residentKb() {
    return statusField("VmRSS");
}

long ProcessSampler::threads() {
    return statusField("Threads");
}

long ProcessSampler::openFiles() {
    std::error_code ec;
    long n = 0;
    for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) ++n;
    return ec ? -1 : n - 1;
}

void ProcessSampler::reached(double gameTime) {
    if (every_ <= 0) return;
    while (gameTime >= next_ - 1e-9) {
        out_ << line(next_) << std::endl;
        next_ += every_;
    }
}

std::string ProcessSampler::line(double gameTime) {
    return "Sample: " + fmtNum(gameTime) + " s of game time, " + std::to_string(residentKb()) + " kB resident, " +
           std::to_string(openFiles()) + " files open, " + std::to_string(threads()) + " threads";
}

}  // namespace pr
