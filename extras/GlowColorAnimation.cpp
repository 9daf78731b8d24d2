// The blend follows scaled game time since start, so a paused game holds the glow where it is.
#include "extras/GlowColorAnimation.h"

#include <cmath>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

PR_REGISTER(GlowColorAnimation) {
    c.field("colorA", &GlowColorAnimation::colorA)
        .field("colorB", &GlowColorAnimation::colorB)
        .field("speed", &GlowColorAnimation::speed)
        .field("glowMaterial", &GlowColorAnimation::glowMaterial);
}

namespace {

// Folds X back and forth into 0..1 with period 2: 0 at even numbers, 1 at odd ones.
double pingPong(double x) {
    double m = x - 2.0 * std::floor(x / 2.0);
    return 1.0 - std::fabs(m - 1.0);
}

}  // namespace

void GlowColorAnimation::onFrame() {
    if (!glowMaterial) {
        if (!reportedMissing_) debugLog("GlowColorAnimation on ", object().path(), ": no glowMaterial set");
        reportedMissing_ = true;
        return;
    }
    double t = pingPong(Engine::get().time().time() * speed);
    glowMaterial->setColor("_GlowColorMult", Color::lerp(colorA, colorB, static_cast<float>(t)));
}

}  // namespace pr
