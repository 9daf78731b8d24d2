// Reads the code points of a UTF-8 text one by one; a byte that does not belong to a well-formed sequence reads as '?'.
#pragma once

#include <cstddef>
#include <string_view>

namespace pr {

class Utf8Reader {
public:
    explicit Utf8Reader(std::string_view text) : text_(text) {}

    // False at the end; otherwise sets CODEPOINT and moves past it.
    bool next(char32_t& codepoint);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace pr
