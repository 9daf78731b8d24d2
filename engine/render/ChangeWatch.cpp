// The common sizes are compared in place; a call to memcmp costs more than the compare itself.
#include "engine/render/ChangeWatch.h"

#include <cassert>
#include <cstring>
#include <limits>

namespace pr {

namespace {
// Counted in entries, not bytes: while entry 0 is compared, the value of entry 24 is already being
// fetched.
constexpr std::size_t kAhead = 24;

// Only a hint, and a no-op on other compilers. A prefetch does not fault on a bad address, which
// matters because unchanged() passes addresses whose holders it has not compared yet.
void prefetch(const void* at) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(at);
#else
    (void)at;
#endif
}

// With N fixed at compile time the copies and the compare can become a few plain loads. Copying
// also means neither address has to be aligned; the saved bytes are packed back to back.
template <std::size_t N>
bool same(const void* a, const void* b) {
    unsigned char x[N], y[N];
    std::memcpy(x, a, N);
    std::memcpy(y, b, N);
    return std::memcmp(x, y, N) == 0;
}
}  // namespace

void ChangeWatch::clear() {
    entries_.clear();
    seen_.clear();
}

void ChangeWatch::bytes(const void* at, std::size_t n) {
    assert(n <= std::numeric_limits<std::uint32_t>::max() && "a watched value is too large");
    const auto* p = static_cast<const unsigned char*>(at);
    // The offset is taken before the bytes are appended: 12 bytes and then 4 get offsets 0 and 12.
    // It stays right when seen_ grows and moves, where a pointer would not.
    entries_.push_back({at, nullptr, static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(seen_.size())});
    seen_.insert(seen_.end(), p, p + n);
}

void ChangeWatch::probe(const void* holder, Probe read) {
    const std::uint64_t now = read(holder);
    const auto* p = reinterpret_cast<const unsigned char*>(&now);
    // Here the address is the holder, not the value, so unchanged() must test the probe before it
    // looks at the size.
    entries_.push_back({holder, read, sizeof now, static_cast<std::uint32_t>(seen_.size())});
    seen_.insert(seen_.end(), p, p + sizeof now);
}

bool ChangeWatch::unchanged() const {
    const unsigned char* seen = seen_.data();
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        // The values lie scattered over the scene and are seldom in the cache: their lines are asked for ahead.
        if (i + kAhead < n) prefetch(entries_[i + kAhead].at);
        const unsigned char* was = seen + e.offset;
        bool equal = false;
        if (e.probe) {
            const std::uint64_t now = e.probe(e.at);
            equal = std::memcmp(&now, was, sizeof now) == 0;
        } else {
            switch (e.bytes) {
                case 0:
                    // Text that is empty is watched as zero bytes; nothing is read through the
                    // address.
                    equal = true;
                    break;
                case 1:
                    equal = *static_cast<const unsigned char*>(e.at) == *was;
                    break;
                case 4:
                    equal = same<4>(e.at, was);
                    break;
                case 8:
                    equal = same<8>(e.at, was);
                    break;
                case 12:
                    equal = same<12>(e.at, was);
                    break;
                case 16:
                    equal = same<16>(e.at, was);
                    break;
                case 32:
                    equal = same<32>(e.at, was);
                    break;
                default:
                    equal = std::memcmp(e.at, was, e.bytes) == 0;
                    break;
            }
        }
        if (!equal) return false;
    }
    return true;
}

}  // namespace pr
