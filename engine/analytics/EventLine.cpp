// Lines are written by nlohmann's ordered object, so the parameters keep the order the game gave them in.
#include "engine/analytics/EventLine.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace pr {

std::string EventLine::encode(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params) params[key] = value;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    // JSON has no NaN or infinities; such a time would make the line unreadable.
    line["time"] = std::isfinite(event.time) ? event.time : 0.0;
    line["name"] = event.name;
    line["params"] = std::move(params);
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool EventLine::isEvent(std::string_view line) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto time = j.find("time");
    auto name = j.find("name");
    return time != j.end() && time->is_number() && name != j.end() && name->is_string();
}

}  // namespace pr
