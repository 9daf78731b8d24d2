// The fail flash: starts at its peak and fades to nothing over its seconds of unscaled time.
#include "gameplay/FailFlash.h"

#include <algorithm>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace pr {

void FailFlash::onFirstFrame() {
    if (tint) tint->color.a = peak;
}

void FailFlash::onFrame() {
    elapsed_ += Engine::get().time().unscaledDeltaTime();
    const double left = seconds > 0.0f ? 1.0 - elapsed_ / seconds : 0.0;
    if (tint) tint->color.a = peak * static_cast<float>(std::max(left, 0.0));
    if (left <= 0.0) Engine::get().destroy(&object());
}

PR_REGISTER(FailFlash) {
    c.field("tint", &FailFlash::tint).field("seconds", &FailFlash::seconds).field("peak", &FailFlash::peak);
}

}  // namespace pr
