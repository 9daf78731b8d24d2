// The handler is called from a copy: one that replaces its unit's handlers does not destroy itself while running.
#include "engine/adsdk/SandboxHandlers.h"

#include <utility>

namespace pr {

void SandboxHandlers::set(AdEvents events) {
    std::lock_guard lock(mutex_);
    if (!closed_) events_ = std::move(events);
}

void SandboxHandlers::close() {
    AdEvents gone;
    std::lock_guard lock(mutex_);
    closed_ = true;
    // What the handlers hold is let go of here, by the thread that closed them.
    gone = std::exchange(events_, AdEvents{});
}

bool SandboxHandlers::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

void SandboxHandlers::raise(SandboxEvent::Kind kind, const AdError& error) {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    switch (kind) {
        case SandboxEvent::Kind::Loaded:
            if (auto f = events_.loaded) f();
            break;
        case SandboxEvent::Kind::FailedToLoad:
            if (auto f = events_.failedToLoad) f(error);
            break;
        case SandboxEvent::Kind::Opening:
            if (auto f = events_.opening) f();
            break;
        case SandboxEvent::Kind::EarnedReward:
            if (auto f = events_.userEarnedReward) f();
            break;
        case SandboxEvent::Kind::Closed:
            if (auto f = events_.closed) f();
            break;
        case SandboxEvent::Kind::Started:
            break;
    }
}

}  // namespace pr
