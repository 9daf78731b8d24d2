// Reads the literal words of a script as values of the type a path currently holds, and compares them.
#pragma once

#include <string>

#include "engine/Value.h"

namespace pr {

class ScriptValue {
public:
    // False with WHY set when WORD cannot be read as a value like LIKE.
    static bool parseLike(const Value& like, const std::string& word, bool quoted, Value& out, std::string& why);
    // Applies OP ("==", "<", ...); numbers compare within 1e-4; texts, flags and refs only with == and !=.
    static bool compare(const Value& a, const std::string& op, const Value& b, std::string& why);
};

}  // namespace pr
