// A versioned handle to a running routine; a stale handle reads as none.
#pragma once

#include <cstdint>

namespace pr {

struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued, so a default handle is none
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace pr
