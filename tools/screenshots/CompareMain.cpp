// pr-imgcompare SHOT REFERENCE: exit 0 when the screenshot is a real frame and matches its reference, 1 when not,
// 2 when a file cannot be read. With --blank-only it checks only that SHOT is a real frame.
#include <iostream>
#include <string>

#include "tools/screenshots/ImageCompare.h"

int main(int argc, char** argv) {
    bool blankOnly = argc == 3 && std::string(argv[1]) == "--blank-only";
    if (argc != 3) {
        std::cerr << "usage: pr-imgcompare SHOT.png REFERENCE.png | --blank-only SHOT.png\n";
        return 2;
    }
    const std::string shotFile = blankOnly ? argv[2] : argv[1];
    pr::Image8 shot, ref;
    std::string error;
    if (!pr::ImageCompare::load(shotFile, shot, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    if (std::string why = pr::ImageCompare::blankReason(shot); !why.empty()) {
        std::cerr << shotFile << ": " << why << "\n";
        return 1;
    }
    if (blankOnly) return 0;
    if (!pr::ImageCompare::load(argv[2], ref, error)) {
        std::cerr << error << " (refresh the references with tools/refresh-screenshots.sh)\n";
        return 2;
    }
    pr::CompareResult r = pr::ImageCompare::compare(shot, ref);
    if (!r.same) {
        std::cerr << shotFile << " does not match " << argv[2] << ": " << r.why << "\n";
        return 1;
    }
    return 0;
}
