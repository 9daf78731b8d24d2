// Which layer each file of the project belongs to, and which layers each one may include.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class LayerRules {
public:
    // Reads the rules text (see tools/layers/layers.txt); false with ERROR ("line N: ...") when a line is
    // malformed, names an unknown layer, or the uses go round in a cycle.
    static bool parse(std::string_view text, LayerRules& out, std::string& error);

    // The layer of a path relative to the project root ("engine/ui/Button.h"): the one with the longest
    // matching path; empty when no layer names it.
    std::string layerOf(std::string_view path) const;
    // A layer may include itself, the layers it uses, and whatever those may include.
    bool mayInclude(const std::string& from, const std::string& to) const;
    // Every folder (ending in '/') and file the layers name.
    std::vector<std::string> paths() const;

private:
    std::set<std::string> layers_;
    // Path to layer.
    std::map<std::string, std::string> paths_;
    // Layer to the layers it uses directly, then to every layer it may include.
    std::map<std::string, std::set<std::string>> uses_;
    std::map<std::string, std::set<std::string>> reach_;
};

}  // namespace pr
