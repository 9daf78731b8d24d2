// Something on the road the autoplay bot keeps an eye on: its collider, and the body that drives it.
#pragma once

#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace pr {

struct AutoplayTarget {
    Ref<Collider> collider;
    Ref<Rigidbody> body;
};

}  // namespace pr
