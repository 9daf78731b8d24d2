// Sounds run on real time, as speakers do: a time scale of 0 does not stop them, the mixer's pause does.
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

namespace {
// Frames that add up to the clip's length end it despite rounding in the sum.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void AudioSource::setVolume(float v) {
    volume_ = v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
}

bool AudioSource::canPlay() const {
    if (activeAndEnabled()) return true;
    Log::line("AudioSource on '" + object().path() + "' can't play: it is disabled or its object is inactive");
    return false;
}

void AudioSource::record(const AudioClip& c, float vol, bool oneShot) const {
    Engine& e = Engine::get();
    e.audio().record({object().path(), c.name, mute ? 0.0f : vol, oneShot, e.time().time(), e.audio().paused()});
}

void AudioSource::play() {
    awakePending_ = false;
    if (!clip || !canPlay()) return;
    record(*clip, volume_, false);
    playing_ = true;
    position_ = 0.0;
    startFrame_ = Engine::get().time().frameCount();
}

void AudioSource::stop() {
    awakePending_ = false;
    playing_ = false;
    position_ = 0.0;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !canPlay()) return;
    float scale = volumeScale >= 0.0f ? volumeScale : 0.0f;
    record(*oneShot, volume_ * scale, true);
}

bool AudioSource::isPlaying() const {
    return playing_ && activeAndEnabled();
}

void AudioSource::setEnabled(bool on) {
    Component::setEnabled(on);
    if (!on) playing_ = false;
}

void AudioSource::onEnterWorld() {
    if (!playOnAwake) return;
    if (activeAndEnabled())
        play();
    else
        awakePending_ = true;
}

void AudioSource::onLeaveWorld() {
    playing_ = false;
}

void AudioSource::onEngineFrame(double) {
    if (awakePending_) {
        play();
        return;
    }
    Engine& e = Engine::get();
    if (!playing_ || e.audio().paused() || e.time().frameCount() == startFrame_) return;
    position_ += e.time().unscaledDeltaTime();
    const double length = clip ? clip->length : 0.0;
    if (loop) {
        if (length > 0.0) position_ = std::fmod(position_, length);
    } else if (position_ + kTimeSlack >= length) {
        playing_ = false;
    }
}

}  // namespace pr
