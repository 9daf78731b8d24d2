// Writes a cache file whole or not at all: its parts go to a temporary file beside it, which then takes its name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>

namespace pr {

class CacheFileWriter {
public:
    struct Part {
        const void* data;
        std::size_t size;
    };

    // Creates the folder when missing; a failed write leaves no file behind and the old one, if any, in place.
    static void write(const std::filesystem::path& target, std::initializer_list<Part> parts);
};

}  // namespace pr
