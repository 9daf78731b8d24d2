// Where sounds are heard: the engine's mixer forwards its sources' voices to one when it is attached.
#pragma once

#include <cstdint>

namespace pr {

class AudioClip;

// 0 names no voice.
using VoiceId = std::uint32_t;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Called on the main thread only. Starts CLIP OFFSET seconds in; 0 when the clip has nothing to hear.
    // A one-shot is a voice whose id is not kept: it plays to its end.
    virtual VoiceId start(const AudioClip& clip, float volume, bool loop, double offset) = 0;
    // Unknown and ended voices are ignored.
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    // The global pause: every voice holds where it is, and voices started meanwhile wait for its end.
    virtual void setPaused(bool paused) = 0;
    virtual void stopAll() = 0;
};

}  // namespace pr
