// The program's command line: flags, their values, and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pr {

struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> scene;
    std::optional<std::string> script;
    double seconds = 60.0;
    bool secondsGiven = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> logFile;
    std::uint64_t seed = 12345;
    // The window: a PNG of it when the run ends, its size, fullscreen, and the frame-rate cap (0: none).
    std::optional<std::string> screenshot;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    int fps = 60;
    // --render-scale: the 3D view drawn at this share of the window's size; unset follows the frame budget in a
    // window, and stays at 1 for scripts and screenshots.
    std::optional<float> renderScale;
    // The sandbox ad network: whether it fills, and its latency in seconds; unset keeps the engine's defaults.
    std::optional<bool> adsFill;
    std::optional<double> adsLatency;
    // --net online|offline; unset: online in a window, offline headless. A script run is always offline.
    std::optional<bool> netOnline;
    // --sample-every S: a headless run prints its memory, open files and threads every S seconds of game time.
    std::optional<double> sampleEvery;

    // False with ERROR set for an unknown flag, a missing or bad value.
    static bool parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* usage();
    // Parses ARGV as both programs do: a bad line (with ERROR set and the usage on stderr), --help and --version are
    // answered here, with the status to exit with; none when the game is to start.
    static std::optional<int> answer(int argc, char** argv, CommandLine& out, std::string& error);
};

}  // namespace pr
