// What a strike looks and sounds like: a rising score pop at the hit, a coin flying to the counter, its pulse, and a
// sound per kind of contact.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "state/StrikeKind.h"

namespace pr {

class StrikeFeedback : public Behaviour {
public:
    Ref<Camera> sceneCamera;
    Ref<Canvas> canvas;
    // Score pops and flying coins, reused oldest first; each starts hidden.
    std::vector<Ref<Text>> pops;
    std::vector<Ref<UIRect>> coins;
    // Where the coins land, and the counter that pulses when one does.
    Ref<UIRect> coinTarget;
    Ref<Text> scoreText;
    Ref<AudioSource> audio_source;
    std::shared_ptr<AudioClip> strikeClip;
    std::shared_ptr<AudioClip> bonusClip;
    std::shared_ptr<AudioClip> shieldClip;
    std::shared_ptr<AudioClip> crashClip;
    // Game seconds of a pop, a coin's flight and a pulse; how far a pop rises (UI units) and a pulse grows.
    float popSeconds = 0.9f;
    float popRise = 110.0f;
    // How far above the hit a pop starts (UI units), so the struck car's jolt shows under it.
    float popLift = 90.0f;
    // The last share of a pop's life over which it fades; before that it is at full strength.
    float popFadePart = 0.15f;
    // Room kept between two pops stacked over each other (UI units).
    float popGap = 8.0f;
    float flySeconds = 0.55f;
    float pulseSeconds = 0.25f;
    float pulseGrow = 0.35f;

    // Pops and coins on screen now, for scripts.
    int popsShown = 0;
    int coinsFlying = 0;

    void onCreate() override;
    void onFrame() override;

private:
    struct Flight {
        float age = -1.0f;
        Vec3 from;
    };

    void onStruck(StrikeKind kind, int points, const Vec3& where);
    void clearAll();
    void play(const std::shared_ptr<AudioClip>& clip, float volume);
    // WHERE on the canvas (UI units, origin lower-left); false when it is behind the camera.
    bool toCanvas(const Vec3& where, Vec3& out) const;
    Vec3 targetOnCanvas() const;
    void showPop(const Vec3& at, int points, StrikeKind kind);
    // AT moved up above every pop now shown that a pop of SIZE there would meet.
    Vec3 clearOfOtherPops(Vec3 at, const Vec3& size, std::size_t self) const;
    Vec3 popAt(const Flight& f) const;
    void launchCoin(const Vec3& at);
    void stepPops(float dt);
    void stepCoins(float dt);
    void stepPulse(float dt);

    Connection onStruck_;
    Connection onFailed_;
    std::vector<Flight> popState_;
    // Each pop's dark backing (if it has one) and its own opacity.
    std::vector<Ref<Image>> popBacks_;
    std::vector<float> popBackAlpha_;
    std::vector<Flight> coinState_;
    float pulseAge_ = -1.0f;
    int baseFontSize_ = 0;
};

}  // namespace pr
