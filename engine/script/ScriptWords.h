// Reads the plain words of a script line: numbers, counts, comparison operators and CLASS.OP names.
#pragma once

#include <string>

namespace pr {

class ScriptWords {
public:
    static bool isNumber(const std::string& s);
    // Digits, after an optional '-', that fit an int ("+1", " 1" and "1e3" are not).
    static bool isInt(const std::string& s);
    // An int from 0 to MOST.
    static bool isCount(const std::string& s, long most);
    // A number that is neither "nan" nor "inf" (both read as numbers otherwise).
    static bool isFinite(const std::string& s);
    // A screen side in pixels, 1 to 16384.
    static bool isScreenSide(const std::string& s);
    // == != < <= > >=
    static bool isCompareOp(const std::string& s);
    // CLASS.OP: one dot with a word on either side.
    static bool isClassOp(const std::string& s);

    // The value of a word its shape check has read as a number or an int.
    static double number(const std::string& s);
    static long integer(const std::string& s);
};

}  // namespace pr
