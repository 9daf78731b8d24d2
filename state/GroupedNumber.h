// Coin amounts and scores as players read them: digits grouped in threes with commas.
#pragma once

#include <string>

namespace pr {

class GroupedNumber {
public:
    // 1240 as "1,240", -2000 as "-2,000".
    static std::string of(int n);
};

}  // namespace pr
