// The frame clock: time scale, scaled and unscaled frame time, game time and real time.
#pragma once

#include <cstdint>

namespace pr {

class Time {
public:
    double timeScale() const { return timeScale_; }
    // Negative scales are a programmer error; they are clamped to 0.
    void setTimeScale(double s) { timeScale_ = s < 0.0 ? 0.0 : s; }

    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game time: the sum of scaled frame times.
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

    // The one place where the time scale is applied.
    void beginFrame(double realDt) {
        unscaledDeltaTime_ = realDt;
        deltaTime_ = realDt * timeScale_;
        time_ += deltaTime_;
        realTime_ += realDt;
        ++frameCount_;
    }
    void reset() { *this = Time(); }

private:
    double timeScale_ = 1.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double time_ = 0.0;
    double realTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace pr
