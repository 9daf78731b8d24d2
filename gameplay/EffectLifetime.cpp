// The destruction is booked on game time as the effect appears, so a pause holds it and nothing is left behind.
#include "gameplay/EffectLifetime.h"

#include <algorithm>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace pr {

void EffectLifetime::onCreate() {
    born_ = Engine::get().time().time();
    size_ = transform().localScale();
    Engine::get().destroy(&object(), std::max(0.0f, seconds));
}

void EffectLifetime::onFrame() {
    if (shrinkPart <= 0.0f || seconds <= 0.0f) return;
    const double left = 1.0 - age() / seconds;
    const float k = std::clamp(static_cast<float>(left / shrinkPart), 0.0f, 1.0f);
    transform().setLocalScale(size_ * k);
}

double EffectLifetime::age() const {
    return Engine::get().time().time() - born_;
}

PR_REGISTER(EffectLifetime) {
    c.field("seconds", &EffectLifetime::seconds).field("shrinkPart", &EffectLifetime::shrinkPart);
}

}  // namespace pr
