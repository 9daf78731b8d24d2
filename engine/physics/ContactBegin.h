// A contact that began this step, held safely while hooks run: either side may die or switch off meanwhile.
#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "engine/physics/Collider.h"

namespace pr {

struct ContactBegin {
    Ref<Collider> a;
    Ref<Collider> b;
    std::uint64_t epochA = 0;
    std::uint64_t epochB = 0;
};

}  // namespace pr
