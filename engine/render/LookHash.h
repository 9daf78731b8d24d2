// A 64-bit hash over raw bytes taken eight at a time: the fingerprint of a frame's draw lists, cheap enough to take
// every frame. Each step is one-to-one in the state and in the word, so a single changed word always shows. (Fnv,
// a byte at a time and never changed, names the files kept on disk.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pr {

struct LookHash {
    std::uint64_t value = 0xcbf29ce484222325ull;

    void add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            mix(w);
        }
        if (i < bytes) {
            std::uint64_t w = 0;
            std::memcpy(&w, p + i, bytes - i);
            mix(w ^ (static_cast<std::uint64_t>(bytes - i) << 56));
        }
    }

private:
    void mix(std::uint64_t w) { value = (((value << 29) | (value >> 35)) ^ w) * 0x9e3779b97f4a7c15ull; }
};

}  // namespace pr
