// Where the voice mixer's output is played: the sound card, the browser's audio.
#pragma once

namespace pr {

class VoiceMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts playing MIXER (at the rate the device grants, told to the mixer first). False, with one log line, when
    // there is no device: the game goes on silently.
    virtual bool open(VoiceMixer& mixer) = 0;
    virtual bool isOpen() const = 0;
    // Focus lost or a full-screen ad up: every sound holds, and resumes where it stopped.
    virtual void setPaused(bool paused) = 0;
    // After it returns the mixer may be destroyed.
    virtual void close() = 0;
    // Main thread, once per frame: a device without a sound thread of its own fills its queue here.
    virtual void pump() {}
};

}  // namespace pr
