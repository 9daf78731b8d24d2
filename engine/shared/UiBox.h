// An axis-aligned rectangle of the UI plane: lower-left corner and size, y pointing up.
#pragma once

namespace pr {

struct UiBox {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Whether the two share some area (touching edges do not).
    bool meets(const UiBox& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
    constexpr bool operator==(const UiBox&) const = default;
};

}  // namespace pr
