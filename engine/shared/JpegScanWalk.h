// Follows each scan of a JPEG file bit by bit, as Debian 12's stb_image reads it but without making pixels, to find
// what makes stb_image's decoding undefined: coded data that runs out inside a block (it then takes more bits than
// its buffer holds, and its next refill shifts by 32 bits or more), and DC values summed past any 8-bit picture's
// (it multiplies them by the quantizer in an int). A whole file never does either, whatever its tables.
#pragma once

#include <functional>
#include <string>

namespace pr {

class JpegScanWalk {
public:
    // Empty, or what in BYTES would make the decoder's arithmetic undefined, in a few words. A file the decoder stops
    // on with an error before that is left to it (empty). POLL is called every few thousand blocks; it may throw.
    static std::string fault(const std::string& bytes, const std::function<void()>& poll);
};

}  // namespace pr
