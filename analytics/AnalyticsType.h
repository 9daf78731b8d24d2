// Where the analytics dispatcher sends events.
#pragma once

namespace pr {

enum class AnalyticsType { ENGINE = 0, FIREBASE = 1, FACEBOOK = 2, NONE = 3 };

}  // namespace pr
