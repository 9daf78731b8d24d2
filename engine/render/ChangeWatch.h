// What a draw list read while it built, kept so the next frame can tell in one pass whether any of it has changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace pr {

class ChangeWatch {
public:
    // Reads a value a getter gives by value from HOLDER, as bits.
    using Probe = std::uint64_t (*)(const void* holder);
    // A value's bits as a probe's answer (the browser build's library has no std::bit_cast).
    template <class T>
    static std::uint64_t bitsOf(T value) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(std::uint64_t), "a small plain value");
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        return bits;
    }

    // Forgets everything watched, keeping the storage.
    void clear();
    // A copy of the BYTES at AT, as they are now.
    void bytes(const void* at, std::size_t bytes);
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof(T));
    }
    // The bytes from FIRST up to the end of LAST, members declared in that order.
    template <class A, class B>
    void span(const A& first, const B& last) {
        const auto* from = reinterpret_cast<const unsigned char*>(&first);
        bytes(from, static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&last + 1) - from));
    }
    // The string and its characters, which may lie outside it.
    void text(const std::string& s) {
        value(s);
        bytes(s.data(), s.size());
    }
    // What PROBE reads from HOLDER now.
    void probe(const void* holder, Probe probe);

    // True when everything watched is as it was. Checked in the order watched and stopping at the first change, so
    // a pointer read from a watched holder is followed only once that holder is known unchanged.
    bool unchanged() const;
    // How many values are watched (for benchmarks).
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        const void* at;
        Probe probe;
        std::uint32_t bytes, offset;
    };
    std::vector<Entry> entries_;
    std::vector<unsigned char> seen_;
};

}  // namespace pr
