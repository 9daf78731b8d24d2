// A particle effect as data: it plays for its lifetime, or on and on when it loops, on game time.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace pr {

class ParticleObject : public Component {
public:
    ParticleObject() { wantsEngineFrame_ = true; }

    // Seconds one run of the effect lasts.
    float lifetime = 1.0f;
    bool loop = false;
    // Starts when the object first joins the world active, or on its first active frame after.
    bool playOnAwake = true;
    Color color{1, 1, 1, 1};
    // Particles emitted per second.
    float rate = 10.0f;
    // How the drawn particles look: their size, launch speed, how long each lives and how gravity pulls them.
    float size = 0.3f;
    float speed = 4.0f;
    float particleLifetime = 0.6f;
    float gravity = -6.0f;

    // Starts from the beginning when stopped; a playing effect carries on.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Game seconds since the effect started.
    double elapsed() const { return elapsed_; }

protected:
    void onEnterWorld() override;
    void onEngineFrame(double dt) override;

private:
    // The world's frame number; 0 while unattached.
    std::uint64_t currentFrame() const;

    bool playing_ = false;
    bool awakePending_ = false;
    double elapsed_ = 0.0;
    // The frame play() was called in: that frame's time passed before the effect began.
    std::uint64_t startFrame_ = 0;
};

}  // namespace pr
