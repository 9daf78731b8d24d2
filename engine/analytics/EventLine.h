// One event as a line of the analytics file: {"time":T,"name":"...","params":{"k":"v",...}} and a newline.
#pragma once

#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsService.h"

namespace pr {

class EventLine {
public:
    // The line with its newline; parameters in the order given, texts that are not UTF-8 with replacement characters.
    static std::string encode(const AnalyticsEvent& event);
    // LINE (without its newline) is a whole event as encode writes it: a JSON object with a time and a name.
    static bool isEvent(std::string_view line);
};

}  // namespace pr
