// Reads numbers as a player types them on the command line: digits and at most one point, nothing else.
#pragma once

#include <cstdint>
#include <string>

namespace pr {

class PlainDecimal {
public:
    // True with OUT set when TEXT is digits only and fits ("0x10", "1e3", "+5", " 5", "-1" are refused).
    static bool whole(const std::string& text, std::uint64_t& out);
    // True with OUT set when TEXT is digits with at most one point among them ("2", "0.5", ".5"; not "1e3", "inf").
    static bool number(const std::string& text, double& out);
};

}  // namespace pr
