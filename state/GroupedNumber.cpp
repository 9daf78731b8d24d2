// Commas go in from the right, every three digits.
#include "state/GroupedNumber.h"

#include <cstddef>

namespace pr {

std::string GroupedNumber::of(int n) {
    // Through long long so the lowest int has a magnitude.
    const long long value = n;
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return (value < 0 ? "-" : "") + digits;
}

}  // namespace pr
