// Kills a writer of the real settings store at random moments of its flushes, over and over, and after each kill
// checks what the folder holds: a readable file whose every value comes from one flush, the last one known to have
// finished or the one that was under way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pr {

class StoreCrashRun {
public:
    struct Figures {
        long kills = 0;
        // Kills after which the settings file could not be read, or held values from more than one flush.
        long unreadable = 0;
        // Kills after which the file held neither the last finished flush nor the one under way.
        long wrongState = 0;
        // The kill hit before the rename of the flush under way (the last finished flush survived) or after it.
        long lastFinished = 0;
        long underWay = 0;
        // Temporary files a kill left behind: the kill landed while a flush was writing.
        long tempLeft = 0;
        long flushes = 0;
    };

    StoreCrashRun(std::filesystem::path dir, std::uint64_t seed, int windowMicros);
    // One kill: a fresh writer picks up the folder, flushes without pause, and is killed WINDOW or less later.
    // False (with WHY) when the round itself could not be run.
    bool round(std::string& why);
    const Figures& figures() const { return figures_; }
    std::string report() const;

private:
    // The child's loop: load, then flush numbered states until killed, telling each finished one on REPORTFD.
    [[noreturn]] void writeForever(int reportFd) const;
    void judge(int lastReported);
    std::uint64_t nextRandom();

    std::filesystem::path dir_;
    std::uint64_t state_;
    int windowMicros_;
    // The flush the folder held after the previous kill.
    int known_ = 0;
    Figures figures_;
};

}  // namespace pr
