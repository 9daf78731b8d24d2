// Two colliders touching in a step, named by their enable epochs (lower first) and their proxy slots.
#pragma once

#include <cstdint>

namespace pr {

struct ContactPair {
    std::uint64_t epochA = 0;
    std::uint64_t epochB = 0;
    std::uint32_t proxyA = 0;
    std::uint32_t proxyB = 0;

    // Pairs are the same contact when both epochs match; slots don't matter.
    bool operator<(const ContactPair& o) const { return epochA != o.epochA ? epochA < o.epochA : epochB < o.epochB; }
    bool sameContact(const ContactPair& o) const { return epochA == o.epochA && epochB == o.epochB; }
};

}  // namespace pr
