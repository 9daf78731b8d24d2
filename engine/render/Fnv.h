// A 64-bit FNV-1a hash over raw bytes: a cheap fingerprint to tell whether a frame differs from the last.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pr {

struct Fnv {
    std::uint64_t value = 1469598103934665603ull;

    void add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
};

}  // namespace pr
