// Writes screenshots: RGBA rows from the top into a PNG file, opaque, written whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pr {

class PngFile {
public:
    // False with ERROR set when the file cannot be written; a half-written file never stays behind.
    static bool write(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
};

}  // namespace pr
