// Placement values a rectangle takes instead of its own on one screen shape; what is left unset keeps its own.
#pragma once

#include <optional>

#include "engine/math/Vec3.h"

namespace pr {

struct RectOverride {
    std::optional<Vec3> anchorMin, anchorMax, pivot, position, size;

    bool empty() const { return !anchorMin && !anchorMax && !pivot && !position && !size; }
};

}  // namespace pr
