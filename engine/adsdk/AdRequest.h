// A plain ad request: no keywords, no extras.
#pragma once

namespace pr {

struct AdRequest {};

}  // namespace pr
