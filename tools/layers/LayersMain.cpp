// pr-layercheck ROOT RULES: prints every include of the project under ROOT that RULES refuse, one per line; exit 0
// when there is none, 1 when there are some, 2 when the rules cannot be read.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/layers/LayerCheck.h"
#include "tools/layers/LayerRules.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pr-layercheck PROJECT-FOLDER RULES-FILE\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << argv[2] << ": cannot be read\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    pr::LayerRules rules;
    std::string error;
    if (!pr::LayerRules::parse(text.str(), rules, error)) {
        std::cerr << argv[2] << ": " << error << "\n";
        return 2;
    }
    const pr::LayerReport report = pr::LayerCheck::run(argv[1], rules);
    for (const std::string& p : report.problems) std::cout << p << "\n";
    std::cout << report.includes << " includes in " << report.files << " files, " << report.problems.size()
              << " refused\n";
    return report.problems.empty() ? 0 : 1;
}
