// Mixes the playing voices into the sound card's buffer: the main thread posts, the audio thread mixes.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/SpscRing.h"

namespace pr {

class VoiceMixer : public AudioOutput {
public:
    // Voices beyond this many at once are not started.
    static constexpr int kMaxVoices = 64;

    explicit VoiceMixer(int sampleRate = 48000);

    // Main thread. A synth clip not yet rendered is rendered on a worker thread and its voice starts once the
    // samples are ready (seen by update() or the next call); files and rendered clips start at once.
    VoiceId start(const AudioClip& clip, float volume, bool loop, double offset) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setLoop(VoiceId voice, bool loop) override;
    void setPaused(bool paused) override;
    void stopAll() override;
    // Main thread: voices started that the audio thread has not yet reported ended.
    std::size_t liveVoices();
    // Main thread, once a frame: starts the voices whose samples have become ready.
    void update() { collect(); }

    // Any thread: the device's own hold (the window lost focus); everything resumes where it stopped.
    void setDevicePaused(bool paused) { devicePaused_.store(paused, std::memory_order_relaxed); }
    bool devicePaused() const { return devicePaused_.load(std::memory_order_relaxed); }
    // Set before the device starts calling mix.
    void setSampleRate(int rate);
    int sampleRate() const { return rate_.load(std::memory_order_relaxed); }

    // Audio thread: writes FRAMES mono samples within -1..1; never blocks or allocates.
    void mix(float* out, int frames);

private:
    struct Command {
        enum class Kind : std::uint8_t { Start, Stop, Volume, Loop, Pause, StopAll };
        Kind kind = Kind::Stop;
        VoiceId id = 0;
        const PcmBuffer* pcm = nullptr;
        float volume = 0.0f;
        bool flag = false;
        double offset = 0.0;
    };
    struct Voice {
        enum class State : std::uint8_t { Free, Playing, Ended };
        State state = State::Free;
        VoiceId id = 0;
        const PcmBuffer* pcm = nullptr;
        // In the buffer's own samples, so clips of any rate play at the device's.
        double position = 0.0;
        float gain = 0.0f;
        float target = 0.0f;
        bool loop = false;
        bool stopping = false;
    };

    // Main thread. Collecting lets go of ended voices' samples and passes on commands that had to wait.
    void post(const Command& c);
    void collect();
    struct Pending;
    Pending* findPending(VoiceId id);
    void startReady();

    // Audio thread.
    void apply(const Command& c);
    Voice* find(VoiceId id);
    void end(Voice& v);
    void mixVoice(Voice& v, float* out, int frames, int rate);
    void reportEnded();

    SpscRing<Command, 1024> commands_;
    // Between two collects at most a ring of commands plus every voice can end: this never fills.
    SpscRing<VoiceId, 4096> ended_;
    std::atomic<bool> devicePaused_{false};
    std::atomic<int> rate_;

    // Main thread: keeps each live voice's samples alive until the audio thread is done with them.
    std::unordered_map<VoiceId, std::shared_ptr<const PcmBuffer>> held_;
    std::deque<Command> overflow_;
    VoiceId nextId_ = 1;
    // Main thread: voices waiting for their samples, with the start they will get.
    struct Pending {
        Command start;
        std::shared_future<std::shared_ptr<const PcmBuffer>> pcm;
    };
    std::vector<Pending> pending_;

    // Audio thread.
    std::array<Voice, kMaxVoices> voices_{};
    bool paused_ = false;
};

}  // namespace pr
