// Where the voice mixer's output is played: the sound card, the browser's audio.
#pragma once

namespace pr {

class VoiceMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // False (one log line): the game goes on silently.
    virtual bool open(VoiceMixer& mixer) = 0;
    virtual bool isOpen() const = 0;
    // Focus lost / full-screen ad: every sound holds.
    virtual void setPaused(bool paused) = 0;
    // After it returns the mixer may be destroyed.
    virtual void close() = 0;
    // Main thread, once per frame: a device without a sound thread fills its queue here.
    virtual void pump() {}
};

}  // namespace pr
