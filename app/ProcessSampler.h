// Soak runs: the program's resident memory, open files and threads, printed as one line every so much game time.
#pragma once

#include <ostream>
#include <string>

namespace pr {

class ProcessSampler {
public:
    // A line on OUT every EVERY seconds of game time; 0 prints nothing.
    ProcessSampler(double every, std::ostream& out) : every_(every), next_(every), out_(out) {}
    // After each frame, with the game time it has reached.
    void reached(double gameTime);
    // "Sample: 60 s of game time, 21112 kB resident, 6 files open, 3 threads", read from /proc/self.
    static std::string line(double gameTime);
    // Read from /proc/self now; -1 when it cannot be read.
    static long residentKb();
    static long openFiles();
    static long threads();

private:
    double every_;
    double next_;
    std::ostream& out_;
};

}  // namespace pr
