// Banner positions, numbered as the ad SDK numbers them.
#pragma once

namespace pr {

enum class BannerAnchor { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

}  // namespace pr
