// Includes are read line by line: the project only ever includes its own headers by their path from the top.
#include "tools/layers/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pr {

namespace fs = std::filesystem;

namespace {
// Collects the C++ files under the rules' paths, turns their quoted includes into a graph keyed by
// path from the root, then tests each include against the rules and searches the graph for rings.
// The graph must be complete before the search, which follows an include only when its target is
// itself a key. Because the map is sorted, refused includes come out in file order, with the
// cycles after them. An Include is one edge of the graph, with the line it stands on.
struct Include {
    std::string target;
    int line = 0;
};

bool isSource(const fs::path& p) {
    static const std::set<std::string> kinds = {".h", ".hpp", ".cpp", ".cc", ".inl"};
    return kinds.count(p.extension().string()) > 0;
}

// The quoted name of an #include line, or empty.
std::string includedName(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    // Blanks between '#' and the word are legal, so "#  include" is accepted too.
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    i = line.find_first_not_of(" \t", i + 7);
    // An include in angle brackets ends here, so system headers never become edges.
    if (i == std::string::npos || line[i] != '"') return "";
    std::size_t end = line.find('"', i + 1);
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

std::vector<std::string> sourcesUnder(const fs::path& root, const std::vector<std::string>& paths) {
    // The set keeps a file once even when the rules name both a folder and something inside it,
    // and gives a sorted result.
    std::set<std::string> found;
    for (const std::string& p : paths) {
        const fs::path full = root / p;
        std::error_code ec;
        if (fs::is_regular_file(full, ec)) {
            if (isSource(full)) found.insert(p);
            continue;
        }
        if (!fs::is_directory(full, ec)) continue;
        for (const auto& e : fs::recursive_directory_iterator(full, ec))
            if (e.is_regular_file() && isSource(e.path())) found.insert(fs::relative(e.path(), root).generic_string());
    }
    return {found.begin(), found.end()};
}

// Tarjan's strongly connected components; each group of files that include one another in a ring is reported
// once, as the ring through its first file.
void findCycles(const std::map<std::string, std::vector<Include>>& graph, std::vector<std::string>& problems) {
    // index is the order of first visit; low is the smallest index of a file still on the stack
    // that this one is known to lead back to.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> groups;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        index[f] = low[f] = next++;
        stack.push_back(f);
        onStack.insert(f);
        for (const Include& inc : graph.at(f)) {
            // A target that was not scanned has no node, and graph.at would throw on it in the
            // nested visit.
            if (graph.count(inc.target) == 0) continue;
            if (index.count(inc.target) == 0) {
                visit(inc.target);
                low[f] = std::min(low[f], low[inc.target]);
            } else if (onStack.count(inc.target)) {
                // A visited target that has left the stack belongs to a finished group and must
                // not lower low.
                low[f] = std::min(low[f], index[inc.target]);
            }
        }
        // Only the first visited file of a group gets past here. If a (index 0) and b (index 1)
        // include each other, b's low drops to 0 and b stays on the stack; a then has low 0 and
        // pops both as one group.
        if (low[f] != index[f]) return;
        std::vector<std::string> group;
        std::string g;
        do {
            g = stack.back();
            stack.pop_back();
            onStack.erase(g);
            group.push_back(g);
        } while (g != f);
        groups.push_back(group);
    };
    for (const auto& [file, includes] : graph)
        if (index.count(file) == 0) visit(file);

    for (std::vector<std::string>& group : groups) {
        // Sorting makes the reported first file independent of the order in which the stack was
        // popped.
        std::sort(group.begin(), group.end());
        const std::set<std::string> members(group.begin(), group.end());
        const std::string& first = group.front();
        bool selfLoop = false;
        for (const Include& inc : graph.at(first)) selfLoop = selfLoop || inc.target == first;
        // A group of one file is a ring only if the file includes itself.
        if (group.size() == 1 && !selfLoop) continue;
        // The shortest way back to the first file, through the group only.
        std::map<std::string, std::pair<std::string, int>> cameFrom;
        // Breadth-first search. The first file starts without a cameFrom entry, so reaching it
        // again is what closes the ring; each entry holds the including file and the line of the
        // include.
        std::vector<std::string> frontier = {first};
        bool closed = false;
        for (std::size_t i = 0; i < frontier.size() && !closed; ++i) {
            for (const Include& inc : graph.at(frontier[i])) {
                if (members.count(inc.target) == 0 || cameFrom.count(inc.target)) continue;
                cameFrom[inc.target] = {frontier[i], inc.line};
                if (inc.target == first) {
                    closed = true;
                    break;
                }
                frontier.push_back(inc.target);
            }
        }
        std::vector<std::string> ring = {first};
        int line = cameFrom[first].second;
        // Walks back from the closing include. For a -> b -> c -> a it collects a, c, b, and the
        // reversal below turns that into a, b, c. line ends as the place in a that includes b; for
        // a self-include the loop does not run and the initial value stands.
        for (std::string at = cameFrom[first].first; at != first; at = cameFrom[at].first) {
            ring.push_back(at);
            line = cameFrom[at].second;
        }
        std::reverse(ring.begin() + 1, ring.end());
        std::string text = first + ":" + std::to_string(line) + ": include cycle: ";
        for (const std::string& f : ring) text += f + " -> ";
        problems.push_back(text + first);
    }
}
}  // namespace

LayerReport LayerCheck::run(const fs::path& root, const LayerRules& rules) {
    LayerReport report;
    std::map<std::string, std::vector<Include>> graph;
    for (const std::string& file : sourcesUnder(root, rules.paths())) {
        // The entry is made even for a file without includes, so that it still counts as a node.
        std::vector<Include>& includes = graph[file];
        std::ifstream in(root / file);
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            std::string target = includedName(line);
            if (!target.empty()) includes.push_back({target, n});
        }
        ++report.files;
    }
    for (const auto& [file, includes] : graph) {
        const std::string from = rules.layerOf(file);
        for (const Include& inc : includes) {
            ++report.includes;
            const std::string to = rules.layerOf(inc.target);
            const std::string at = file + ":" + std::to_string(inc.line) + ": ";
            if (to.empty())
                report.problems.push_back(at + "\"" + inc.target + "\" is in no layer");
            else if (!rules.mayInclude(from, to))
                report.problems.push_back(at + "layer " + from + " may not include " + to);
        }
    }
    findCycles(graph, report.problems);
    return report;
}

}  // namespace pr
