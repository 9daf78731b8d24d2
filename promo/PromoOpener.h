// The "MORE GAMES" and "MORE FUN" buttons: open the full-screen promotion, or say for a moment that there is no game
// to show yet (offline, or before the feed and its picture have arrived).
#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "promo/CrossPromo.h"

namespace pr {

class PromoOpener : public Behaviour {
public:
    // Found in the scene when not set.
    Ref<CrossPromo> promo;
    // The "No games to show right now" line; it goes away after NOTICESECONDS of real time or at the next tap.
    Ref<SceneObject> notice;
    float noticeSeconds = 2.5f;
    // Real seconds the notice has left; 0 while it is hidden.
    float noticeLeft = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;

    void open();

private:
    void hideNotice();
    // The frame whose tap brought the notice up: that tap must not take it down again.
    std::uint64_t noticeFrame_ = 0;
};

}  // namespace pr
