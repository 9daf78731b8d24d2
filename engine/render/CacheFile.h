// The sprite and font caches' files: written whole or not at all, read only when they are the caches' own regular
// files; a cache file that cannot be used only means making its content again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace pr {

class CacheFile {
public:
    struct Part {
        const void* data;
        std::size_t size;
    };

    // Creates the folder when missing; a failed write leaves no file behind and the old one, if any, in place.
    static void write(const std::filesystem::path& target, std::initializer_list<Part> parts);
    // FILE's bytes when it is a regular file (not a link) of at most MAXBYTES; false otherwise, with one log line
    // "CACHE: FILE WHY; AGAIN" for anything but a missing file.
    static bool read(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes, const char* cache,
                     const char* again);
    // As read(), for a file of exactly HEADBYTES + BODYBYTES: its head into HEAD and the rest into BODY, read in
    // pieces so a large picture is never held twice. False (BODY untouched) for a file of another size.
    static bool readSplit(const std::filesystem::path& file, std::size_t headBytes, std::size_t bodyBytes,
                          std::string& head, std::vector<std::uint8_t>& body, const char* cache, const char* again);
};

}  // namespace pr
