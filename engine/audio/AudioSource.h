// Plays audio clips from its object: each sound is recorded on the engine's mixer, and heard on its output.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace pr {

class AudioMixer;

class AudioSource : public Component {
public:
    AudioSource() { wantsEngineFrame_ = true; }

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    // Plays the clip when the object first joins the world active and enabled, or on its first such frame
    // after.
    bool playOnAwake = false;
    // A muted source still plays, silently: its sounds are recorded at volume 0. So does every source while the
    // mixer is muted.
    bool mute = false;

    float volume() const { return volume_; }
    // Clamped to 0..1.
    void setVolume(float v);

    // Restarts the clip, for its length in real time (unknown: one frame) or on and on when looping.
    void play();
    void stop();
    // Plays CLIP once over whatever is playing, at volume times VOLUMESCALE; it does not change isPlaying(),
    // and once started it plays to its end whatever becomes of the source.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // False while the object is inactive: its sound is not heard then, and goes on where it was once active.
    bool isPlaying() const;
    // Seconds into the playing clip.
    double playTime() const { return position_; }

    // Disabling a source stops its sound.
    void setEnabled(bool on) override;

protected:
    void onEnterWorld() override;
    void onLeaveWorld() override;
    void onEngineFrame(double dt) override;
    void onActiveChanged(bool active) override;

private:
    // False, with one log line, when the source cannot be heard.
    bool canPlay() const;
    // The mixer of the object's world; null while unattached or while that world is torn down.
    AudioMixer* mixer() const;
    void record(const AudioClip& c, float vol, bool oneShot) const;
    // Moves the play position on by the frame's real time, ending a clip that has run out.
    void advance();
    float heardVolume() const { return heard(volume_); }
    // VOL as heard: 0 while this source or the whole mixer is muted.
    float heard(float vol) const;
    // Brings the voice on the output in line with isPlaying(), the volume, mute and the loop flag.
    void syncVoice();
    void startVoice(double offset);
    void stopVoice();

    float volume_ = 1.0f;
    bool playing_ = false;
    bool awakePending_ = false;
    double position_ = 0.0;
    // The frame play() was called in: that frame's time passed before the sound began.
    std::uint64_t startFrame_ = 0;
    // The voice on the output of this generation (0: none asked for); what it was last told.
    VoiceId voice_ = 0;
    std::uint32_t voiceGeneration_ = 0;
    float voiceVolume_ = 0.0f;
    bool voiceLoop_ = false;
};

}  // namespace pr
