// The engine's audio output; the headless backend plays nothing and records what was played.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
    void setPaused(bool p) { paused_ = p; }
    bool paused() const { return paused_; }

private:
    std::vector<PlayedSound> played_;
    bool paused_ = false;
};

}  // namespace pr
