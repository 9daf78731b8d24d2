// Reads a JPEG file the way the image decoder will before the decoder sees it, and refuses what would make Debian
// 12's stb_image misbehave: a Huffman table of more than 256 codes (built past the end of its arrays), more scans
// than any encoder writes (each one is a pass over every block: a work bomb), coded data that ends inside a block and
// DC values past any 8-bit picture's (both undefined behaviour in its arithmetic). Any other fault is left to it.
#pragma once

#include <functional>
#include <string>

namespace pr {

class JpegPrecheck {
public:
    // libjpeg's progressive script writes 10 scans for a colour picture and 18 for four components; a file with more
    // than 64 comes from no real encoder, and each scan costs a pass over up to a million blocks.
    static constexpr int kMaxScans = 64;

    // Empty when the decoder may read BYTES, else why not in a few words. POLL is called every few thousand blocks
    // of the walk over the coded data; it may throw to end the check.
    static std::string refusal(const std::string& bytes, const std::function<void()>& poll);
};

}  // namespace pr
