// pr-colourvision ALL.png TARGETS.png FORBIDDEN.png [--min RATIO] [--write DIR]: ALL shows every sign, TARGETS only
// the target signs, FORBIDDEN only the forbidden ones. Prints the contrast ratio between the two kinds of sign in
// normal vision and under each dichromacy; exit 0 when every ratio is at least RATIO (default 3), 1 when one is
// not, 2 on bad input. --write DIR also writes ALL as each dichromacy sees it, for a person to look at.
// pr-colourvision --stands-out WITH.png WITHOUT.png [--min RATIO]: WITH shows a shape (a pendulum), WITHOUT the same
// view without it; prints the contrast of the shape's pixels with the road behind them, exit 0 when it is at least
// RATIO (default 3), 1 when not, 2 on bad input.
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/colourvision/ColourVision.h"
#include "tools/colourvision/SignPixels.h"
#include "tools/colourvision/StandOut.h"

namespace {

int usage() {
    std::cerr << "usage: pr-colourvision ALL.png TARGETS.png FORBIDDEN.png [--min RATIO] [--write DIR]\n"
                 "       pr-colourvision --stands-out WITH.png WITHOUT.png [--min RATIO]\n";
    return 2;
}

bool readRatio(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 1.0;
    } catch (const std::exception&) {
        return false;
    }
}

// Writes PICTURE as DIR/NAME-SUFFIX.png, NAME being FROM's file name without its extension.
bool writePicture(const pr::Image8& picture, const std::string& dir, const std::string& from,
                  const std::string& suffix) {
    const std::filesystem::path out =
        std::filesystem::path(dir) / (std::filesystem::path(from).stem().string() + "-" + suffix + ".png");
    if (stbi_write_png(out.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4))
        return true;
    std::cerr << "cannot write '" << out.string() << "'\n";
    return false;
}

int standsOut(const std::string& withFile, const std::string& withoutFile, double minimum) {
    pr::Image8 with, without;
    std::string error;
    if (!pr::ImageCompare::load(withFile, with, error) || !pr::ImageCompare::load(withoutFile, without, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    if (with.width != without.width || with.height != without.height) {
        std::cerr << withoutFile << " is not the size of " << withFile << "\n";
        return 2;
    }
    const pr::StandOut::Result r = pr::StandOut::measure(with, without);
    if (r.pixels == 0) {
        std::cerr << withFile << ": no shape pixels found (nothing changes when it is hidden)\n";
        return 2;
    }
    const bool ok = r.contrast >= minimum;
    char line[200];
    std::snprintf(line, sizeof line, "%s: %zu pixels, shape %.3f  behind %.3f  contrast %.2f:1 %s", withFile.c_str(),
                  r.pixels, r.shape, r.behind, r.contrast, ok ? "ok" : "TOO LOW");
    std::cout << line << "\n";
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    double minimum = 3.0;
    std::string writeDir;
    bool standOut = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--min" && i + 1 < argc) {
            if (!readRatio(argv[++i], minimum)) {
                std::cerr << "--min needs a ratio of 1 or more, not '" << argv[i] << "'\n";
                return 2;
            }
        } else if (arg == "--stands-out") {
            standOut = true;
        } else if (arg == "--write" && i + 1 < argc) {
            writeDir = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            files.push_back(arg);
        }
    }
    if (standOut) return files.size() == 2 && writeDir.empty() ? standsOut(files[0], files[1], minimum) : usage();
    if (files.size() != 3) return usage();

    pr::Image8 all, targets, forbidden;
    std::string error;
    for (auto [file, image] : {std::pair{files[0], &all}, {files[1], &targets}, {files[2], &forbidden}}) {
        if (!pr::ImageCompare::load(file, *image, error)) {
            std::cerr << error << "\n";
            return 2;
        }
        if (image->width != all.width || image->height != all.height) {
            std::cerr << file << " is not the size of " << files[0] << "\n";
            return 2;
        }
    }
    // Hiding a kind of sign changes exactly its pixels.
    std::vector<bool> targetMask = pr::SignPixels::differing(all, forbidden);
    std::vector<bool> forbiddenMask = pr::SignPixels::differing(all, targets);
    pr::SignPixels::dropShared(targetMask, forbiddenMask);
    if (pr::SignPixels::count(targetMask) == 0 || pr::SignPixels::count(forbiddenMask) == 0) {
        std::cerr << files[0] << ": no " << (pr::SignPixels::count(targetMask) == 0 ? "target" : "forbidden")
                  << " sign pixels found (nothing changes when they are hidden)\n";
        return 2;
    }
    std::cout << files[0] << ": " << pr::SignPixels::count(targetMask) << " target and "
              << pr::SignPixels::count(forbiddenMask) << " forbidden sign pixels\n";

    int status = 0;
    if (!writeDir.empty()) {
        // The signs as found: their pixels as they are, everything else dimmed to a quarter.
        pr::Image8 found = all;
        for (std::size_t i = 0; i < targetMask.size(); ++i)
            if (!targetMask[i] && !forbiddenMask[i])
                for (std::size_t c = 0; c < 3; ++c) found.rgba[i * 4 + c] /= 4;
        if (!writePicture(found, writeDir, files[0], "signs")) return 2;
    }
    for (pr::ColourVision::Kind kind : pr::ColourVision::kAll) {
        const double t = pr::ColourVision::luminance(pr::SignPixels::meanSeen(all, targetMask, kind));
        const double f = pr::ColourVision::luminance(pr::SignPixels::meanSeen(all, forbiddenMask, kind));
        const double ratio = pr::ColourVision::contrast(t, f);
        const bool ok = ratio >= minimum;
        char line[160];
        std::snprintf(line, sizeof line, "  %-12s target %.3f  forbidden %.3f  contrast %.2f:1 %s",
                      pr::ColourVision::name(kind).c_str(), t, f, ratio, ok ? "ok" : "TOO LOW");
        std::cout << line << "\n";
        if (!ok) status = 1;
        if (writeDir.empty() || kind == pr::ColourVision::Kind::normal) continue;
        if (!writePicture(pr::ColourVision::simulate(all, kind), writeDir, files[0], pr::ColourVision::name(kind)))
            return 2;
    }
    return status;
}
