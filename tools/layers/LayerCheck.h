// Checks every #include "..." of the project's C++ files against the layer rules.
#pragma once

#include <filesystem>

#include "tools/layers/LayerReport.h"
#include "tools/layers/LayerRules.h"

namespace pr {

class LayerCheck {
public:
    // Reads the C++ files (.h, .hpp, .cpp, .cc, .inl) under every path the rules name, below ROOT. Include paths
    // are taken from ROOT, as the build does.
    static LayerReport run(const std::filesystem::path& root, const LayerRules& rules);
};

}  // namespace pr
