// One answer the sandbox network owes: what it is, when it is due (engine real time), and for whom.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/adsdk/AdError.h"
#include "engine/adsdk/AdapterStatus.h"

namespace pr {

class SandboxTarget;

struct SandboxEvent {
    enum class Kind { Started, Loaded, FailedToLoad, Opening, EarnedReward, Closed };

    Kind kind = Kind::Loaded;
    double due = 0.0;
    // Ties on the due time go in the order the events were asked for.
    std::uint64_t order = 0;
    // The unit it is for; empty for the start-up callback.
    std::weak_ptr<SandboxTarget> target;
    AdError error;
    // The start-up callback and its map, taken when initialize was called.
    std::function<void(const AdapterStatusMap&)> onStart;
    AdapterStatusMap adapters;
};

}  // namespace pr
