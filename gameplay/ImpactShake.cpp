// The shake decays to nothing and leaves the camera's draw pose cleared, so a still camera draws where it stands.
#include "gameplay/ImpactShake.h"

#include <cmath>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "state/RunState.h"

namespace pr {

namespace {
constexpr float kTwoPi = 6.2831853f;
// Two unrelated rates across and up, so the eye wanders rather than swings.
constexpr float kAcrossHz = 23.0f;
constexpr float kUpHz = 17.0f;
}  // namespace

void ImpactShake::onFirstFrame() {
    RunState& run = RunState::current();
    onStruck_ = run.struck.connect([this](StrikeKind kind, int, Vec3) {
        if (kind == StrikeKind::crash) {
            failShaken_ = true;
            start(failAmplitude);
        } else if (kind == StrikeKind::shieldedHit) {
            start(shieldAmplitude);
        }
    });
    onFailed_ = run.runFailed.connect([this] {
        if (!failShaken_) start(failAmplitude);
        failShaken_ = true;
    });
}

void ImpactShake::start(float amplitude) {
    if (!camera) return;
    if (!pose_) {
        pose_ = camera->object().getComponent<DrawPose>();
        if (!pose_) pose_ = camera->object().addComponent<DrawPose>();
    }
    // A stronger shake is not cut short by a weaker one that comes during it.
    if (age_ >= 0.0 && amplitude < strength) return;
    amplitude_ = amplitude;
    age_ = 0.0;
    // The frame of the impact is drawn shaken already.
    advance(0.0);
}

void ImpactShake::onFrame() {
    advance(Engine::get().time().unscaledDeltaTime());
}

void ImpactShake::advance(double dt) {
    if (age_ < 0.0) return;
    age_ += dt;
    DrawPose* pose = pose_.get();
    const float t = seconds > 0.0f ? static_cast<float>(age_) / seconds : 1.0f;
    if (!pose || !camera || t >= 1.0f) {
        age_ = -1.0;
        strength = 0.0f;
        if (pose) pose->clear();
        return;
    }
    const float a = static_cast<float>(age_);
    strength = amplitude_ * (1.0f - t) * (1.0f - t);
    const Transform& eye = camera->object().transform();
    pose->offset = eye.right() * (strength * std::sin(kTwoPi * kAcrossHz * a)) +
                   eye.up() * (strength * 0.7f * std::sin(kTwoPi * kUpHz * a + 1.3f));
}

void ImpactShake::onDestroy() {
    if (DrawPose* pose = pose_.get()) pose->clear();
}

PR_REGISTER(ImpactShake) {
    c.field("camera", &ImpactShake::camera)
        .field("seconds", &ImpactShake::seconds)
        .field("failAmplitude", &ImpactShake::failAmplitude)
        .field("shieldAmplitude", &ImpactShake::shieldAmplitude)
        .field("strength", &ImpactShake::strength);
}

}  // namespace pr
