// Painted sprites kept on disk between runs, keyed by the content of their drawing files; off until a folder is set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pr {

class SpriteCache {
public:
    // The folder for cached pictures; empty (the default, and headless runs) keeps nothing. Set before pictures are
    // made, from the main thread.
    static void setFolder(const std::filesystem::path& folder);
    // A key for the drawing in FILE at WIDTH x HEIGHT; 0 when the file cannot be read (nothing is cached then).
    static std::uint64_t keyOf(const std::filesystem::path& file, int width, int height);
    // The key for the drawing of KEY painted at WIDTH x HEIGHT: KEY itself at DECLAREDWIDTH x DECLAREDHEIGHT, another
    // for every other size, so each painted size is kept apart; 0 stays 0.
    static std::uint64_t keyAt(std::uint64_t key, int declaredWidth, int declaredHeight, int width, int height);
    // The cached pixels for KEY if they are there whole; safe from several threads for different keys.
    static bool read(std::uint64_t key, int width, int height, std::vector<std::uint8_t>& rgba);
    // Keeps the pixels for KEY; a failure only means painting again next time.
    static void write(std::uint64_t key, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace pr
