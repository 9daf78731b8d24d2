// Reads a JPEG file's segments the way the image decoder will, looking only at its Huffman tables: Debian 12's
// stb_image builds a table of more than 256 codes past the end of its arrays, so such a file never reaches it.
#pragma once

#include <string>

namespace pr {

class JpegTableCheck {
public:
    // False when some Huffman table the decoder would build holds more than 256 codes. Any other fault is left to
    // the decoder, which refuses it on its own.
    static bool tablesFit(const std::string& bytes);
};

}  // namespace pr
