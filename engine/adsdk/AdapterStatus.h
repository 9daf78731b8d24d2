// The ad SDK's start-up result: each mediation adapter by name, in the SDK's order, ready or not.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pr {

enum class AdapterState { NotReady = 0, Ready = 1 };

using AdapterStatusMap = std::vector<std::pair<std::string, AdapterState>>;

}  // namespace pr
