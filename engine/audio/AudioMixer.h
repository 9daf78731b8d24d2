// The engine's audio: it records what was played and forwards voices to the output when one is attached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace pr {

struct PlayedSound {
    std::string source;  // path of the object whose audio source played it
    std::string clip;    // asset name
    float volume = 1.0f;
    bool oneShot = false;
    double gameTime = 0.0;
    // Started while the global pause was on: it will be heard once the pause ends.
    bool whilePaused = false;
};

class AudioMixer {
public:
    // Keeps the latest plays only, so a long headless session cannot grow without bound.
    static constexpr std::size_t kMaxRecorded = 8192;
    void record(PlayedSound s) {
        if (played_.size() >= kMaxRecorded) played_.erase(played_.begin(), played_.begin() + kMaxRecorded / 2);
        played_.push_back(std::move(s));
    }
    const std::vector<PlayedSound>& played() const { return played_; }
    void clearRecord() { played_.clear(); }

    // The global pause: while paused, sources keep their state but nothing is heard.
    void setPaused(bool p) {
        paused_ = p;
        if (output_) output_->setPaused(p);
    }
    bool paused() const { return paused_; }

    // The player's sound switch: every source plays on, silently, and time and play go on as ever.
    void setMuted(bool m) { muted_ = m; }
    bool muted() const { return muted_; }

    // Null plays nothing (headless). The old output's voices stop; playing sources start theirs on the new
    // one on their next frame, where they are. Detach an output before it is destroyed.
    void setOutput(AudioOutput* out) {
        if (out == output_) return;
        if (output_) output_->stopAll();
        output_ = out;
        ++generation_;
        if (out) out->setPaused(paused_);
    }
    AudioOutput* output() const { return output_; }
    // Changes with every setOutput, so a source knows its voice belongs to an output that is gone.
    std::uint32_t outputGeneration() const { return generation_; }

private:
    std::vector<PlayedSound> played_;
    bool paused_ = false;
    bool muted_ = false;
    AudioOutput* output_ = nullptr;
    // Never 0: sources use 0 for "no voice".
    std::uint32_t generation_ = 1;
};

}  // namespace pr
