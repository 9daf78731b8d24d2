// Rules are read whole before anything is checked, so a mistake in them is never mistaken for clean code.
#include "tools/layers/LayerRules.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace pr {

namespace {
// Turns the rules text into a map from path to layer and, for each layer, the full set of layers
// it may include; the queries then only read these. Parsing first takes in every line, then checks
// that the layers named exist, then walks the uses to fill reach_. All of this happens in a local
// object that is moved to the caller at the end, so a failed parse leaves the caller's rules as
// they were.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}
}  // namespace

bool LayerRules::parse(std::string_view text, LayerRules& out, std::string& error) {
    LayerRules r;
    std::map<std::string, int> usesLine;  // a layer's first uses line, for errors
    std::istringstream in{std::string(text)};
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const std::string at = "line " + std::to_string(n) + ": ";
        if (w.size() >= 3 && w[0] == "layer") {
            r.layers_.insert(w[1]);
            // Creates an empty entry, so a layer that uses nothing is still walked below.
            r.uses_[w[1]];
            for (std::size_t i = 2; i < w.size(); ++i) {
                if (!r.paths_.emplace(w[i], w[1]).second) return error = at + w[i] + " is named twice", false;
            }
        } else if (w.size() >= 3 && w[1] == "uses") {
            for (std::size_t i = 2; i < w.size(); ++i) r.uses_[w[0]].insert(w[i]);
            usesLine.emplace(w[0], n);
        } else {
            return error = at + "expected 'layer NAME PATH...' or 'NAME uses LAYER...'", false;
        }
    }
    // Checked after the last line, so a uses line may stand before the layer lines it refers to.
    for (const auto& [layer, line] : usesLine) {
        std::set<std::string> named = r.uses_[layer];
        named.insert(layer);
        for (const std::string& l : named)
            if (r.layers_.count(l) == 0) return error = "line " + std::to_string(line) + ": no layer " + l, false;
    }
    // Depth-first: a layer met again while its own uses are still being walked closes a cycle.
    std::map<std::string, int> state;
    // The layers being walked, outermost first. State 1 means on this trail, 2 means finished with
    // a complete reach_ set.
    std::vector<std::string> trail;
    std::function<bool(const std::string&)> walk = [&](const std::string& layer) {
        if (state[layer] == 2) return true;
        if (state[layer] == 1) {
            std::string cycle;
            // Starts at the repeated layer, not at the trail's start: with trail a, b, c and c
            // using b, the message shows b -> c -> b.
            for (auto it = std::find(trail.begin(), trail.end(), layer); it != trail.end(); ++it) cycle += *it + " -> ";
            error = "the uses go round in a cycle: " + cycle + layer;
            return false;
        }
        state[layer] = 1;
        trail.push_back(layer);
        std::set<std::string>& reach = r.reach_[layer];
        for (const std::string& used : r.uses_[layer]) {
            if (!walk(used)) return false;
            reach.insert(used);
            // The walk of used has returned, so its set is already complete and one merge covers
            // all indirect uses.
            reach.insert(r.reach_[used].begin(), r.reach_[used].end());
        }
        trail.pop_back();
        state[layer] = 2;
        return true;
    };
    for (const auto& [layer, used] : r.uses_)
        if (!walk(layer)) return false;
    out = std::move(r);
    return true;
}

std::string LayerRules::layerOf(std::string_view path) const {
    std::string best, layer;
    for (const auto& [prefix, owner] : paths_) {
        const bool folder = prefix.back() == '/';
        const bool match = folder ? path.substr(0, prefix.size()) == prefix : path == prefix;
        // The longest match wins: "engine/ui/" beats "engine/" for "engine/ui/Button.h".
        if (match && prefix.size() > best.size()) best = prefix, layer = owner;
    }
    return layer;
}

bool LayerRules::mayInclude(const std::string& from, const std::string& to) const {
    if (from == to) return true;
    auto it = reach_.find(from);
    return it != reach_.end() && it->second.count(to) > 0;
}

std::vector<std::string> LayerRules::paths() const {
    std::vector<std::string> p;
    for (const auto& [path, owner] : paths_) p.push_back(path);
    return p;
}

}  // namespace pr
