// Follows each scan of a JPEG file bit by bit, as Debian 12's stb_image reads it but without making pixels, to find
// coded data that runs out inside a block: stb_image then takes more bits than its buffer holds, and its next refill
// shifts by 32 bits or more (undefined behaviour). A whole file never does, whatever its tables; a cut one can.
#pragma once

#include <functional>
#include <string>

namespace pr {

class JpegScanWalk {
public:
    // False when the decoder would take bits past the end of some scan's coded data. A file the decoder stops on
    // with an error before that is left to it (true). POLL is called every few thousand blocks; it may throw.
    static bool dataLasts(const std::string& bytes, const std::function<void()>& poll);
};

}  // namespace pr
