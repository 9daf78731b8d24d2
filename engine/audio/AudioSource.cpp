// Sounds run on real time, as speakers do: a time scale of 0 does not stop them, the mixer's pause does.
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"

namespace pr {

namespace {
// Frames that add up to the clip's length end it despite rounding in the sum.
constexpr double kTimeSlack = 1e-9;
}  // namespace

// A value that is not a number fails both comparisons and becomes 0. A voice already sounding gets
// the new volume at once through syncVoice().
void AudioSource::setVolume(float v) {
    volume_ = v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f);
    syncVoice();
}

bool AudioSource::canPlay() const {
    if (activeAndEnabled()) return true;
    Log::line("AudioSource on '" + object().path() + "' can't play: it is disabled or its object is inactive");
    return false;
}

AudioMixer* AudioSource::mixer() const {
    World* w = world();
    return w ? w->audio() : nullptr;
}

void AudioSource::record(const AudioClip& c, float vol, bool oneShot) const {
    AudioMixer* m = mixer();
    if (!m) return;
    m->record({object().path(), c.name, heard(vol), oneShot, world()->time().time(), m->paused()});
}

float AudioSource::heard(float vol) const {
    const AudioMixer* m = mixer();
    return mute || (m && m->muted()) ? 0.0f : vol;
}

// The pending flag is cleared before the checks, so a deferred start that finds no clip is dropped
// and not tried again on the next frame.
void AudioSource::play() {
    awakePending_ = false;
    if (!clip || !canPlay()) return;
    record(*clip, volume_, false);
    playing_ = true;
    position_ = 0.0;
    // advance() skips this frame number, so a clip started mid-frame is not charged for time that
    // passed before it began.
    startFrame_ = world()->time().frameCount();
    startVoice(0.0);
}

void AudioSource::stop() {
    awakePending_ = false;
    playing_ = false;
    position_ = 0.0;
    stopVoice();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !canPlay()) return;
    float scale = volumeScale >= 0.0f ? volumeScale : 0.0f;
    record(*oneShot, volume_ * scale, true);
    AudioMixer* m = mixer();
    // The returned id is dropped, so a later stop, mute or volume change on this source does not
    // reach the sound.
    if (AudioOutput* out = m ? m->output() : nullptr) out->start(*oneShot, heard(volume_ * scale), false, 0.0);
}

bool AudioSource::isPlaying() const {
    return playing_ && activeAndEnabled();
}

void AudioSource::setEnabled(bool on) {
    Component::setEnabled(on);
    // Clearing the flag means enabling the source again does not resume the clip; play() has to be
    // called.
    if (!on) playing_ = false;
    syncVoice();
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
    stopVoice();
}

// Unlike disabling, this leaves playing_ and position_ alone: the voice stops when the object goes
// inactive, and a new one starts from position_ when it is active again.
void AudioSource::onActiveChanged(bool) {
    syncVoice();
}

void AudioSource::onEngineFrame(double) {
    if (awakePending_) {
        play();
        return;
    }
    advance();
    syncVoice();
}

// Needs a world, as its clock is read before the mixer is checked. A clip of unknown length (0)
// that does not loop ends on the first frame counted here.
void AudioSource::advance() {
    const AudioMixer* m = mixer();
    const Time& time = world()->time();
    if (!playing_ || !m || m->paused() || time.frameCount() == startFrame_) return;
    position_ += time.unscaledDeltaTime();
    const double length = clip ? clip->length : 0.0;
    if (loop) {
        // Keeps the overshoot: in a 2 s loop, 1.95 s plus a 0.1 s frame gives 0.05 s. With an
        // unknown length the position just grows.
        if (length > 0.0) position_ = std::fmod(position_, length);
    } else if (position_ + kTimeSlack >= length) {
        playing_ = false;
    }
}

void AudioSource::syncVoice() {
    // The world's teardown hands out no mixer: its output may be gone by then.
    const AudioMixer* m = mixer();
    if (!m) return;
    if (!isPlaying() || !clip) return stopVoice();
    // Differs both when no voice was asked for (0) and when the output was swapped; either way a
    // voice starts at the current position.
    if (voiceGeneration_ != m->outputGeneration()) return startVoice(position_);
    AudioOutput* out = m->output();
    // A matching generation with voice 0 means the output had nothing to play; asking again every
    // frame would be useless.
    if (!out || voice_ == 0) return;
    if (heardVolume() != voiceVolume_) {
        voiceVolume_ = heardVolume();
        out->setVolume(voice_, voiceVolume_);
    }
    if (loop != voiceLoop_) {
        voiceLoop_ = loop;
        out->setLoop(voice_, loop);
    }
}

void AudioSource::startVoice(double offset) {
    stopVoice();
    const AudioMixer* m = mixer();
    if (!m) return;
    // Noted even if there is no output or start() gives 0, which keeps syncVoice() from retrying
    // until the output changes.
    voiceGeneration_ = m->outputGeneration();
    voiceVolume_ = heardVolume();
    voiceLoop_ = loop;
    if (AudioOutput* out = m->output()) voice_ = out->start(*clip, voiceVolume_, loop, offset);
}

void AudioSource::stopVoice() {
    if (voiceGeneration_ == 0) return;
    if (const AudioMixer* m = mixer(); voice_ != 0 && m) {
        // An id means something only to the output that gave it; on a newer output the same number
        // could name another sound.
        if (m->output() && m->outputGeneration() == voiceGeneration_) m->output()->stop(voice_);
    }
    voice_ = 0;
    voiceGeneration_ = 0;
}

}  // namespace pr
