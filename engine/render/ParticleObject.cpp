// The effect's clock runs on the scaled frame time, so a time scale of 0 freezes it.
#include "engine/render/ParticleObject.h"

#include "engine/Time.h"
#include "engine/World.h"

namespace pr {

namespace {
// Frames that add up to the lifetime end the effect despite rounding in the sum.
constexpr double kTimeSlack = 1e-9;
}  // namespace

std::uint64_t ParticleObject::currentFrame() const {
    World* w = world();
    return w ? w->time().frameCount() : 0;
}

void ParticleObject::play() {
    awakePending_ = false;
    if (playing_) return;
    playing_ = true;
    elapsed_ = 0.0;
    startFrame_ = currentFrame();
}

void ParticleObject::stop() {
    awakePending_ = false;
    playing_ = false;
}

void ParticleObject::onEnterWorld() {
    if (!playOnAwake) return;
    if (activeAndEnabled())
        play();
    else
        awakePending_ = true;
}

void ParticleObject::onEngineFrame(double dt) {
    if (awakePending_) play();
    if (!playing_ || currentFrame() == startFrame_) return;
    elapsed_ += dt;
    if (!loop && elapsed_ + kTimeSlack >= lifetime) playing_ = false;
}

}  // namespace pr
