// The "No games to show right now" line of the "MORE GAMES" and "MORE FUN" buttons: both call the promotion's own
// show, and when it has nothing to show (offline, or before the feed and its picture have arrived) this says so.
#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "promo/CrossPromo.h"

namespace pr {

class PromoNotice : public Behaviour {
public:
    // Found in the scene when not set.
    Ref<CrossPromo> promo;
    // The notice; it goes away after NOTICESECONDS of real time or at the next tap.
    Ref<SceneObject> notice;
    float noticeSeconds = 2.5f;
    // Real seconds the notice has left; 0 while it is hidden.
    float noticeLeft = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;

private:
    void showNotice();
    void hideNotice();
    Connection onAsked_;
    // The frame whose tap brought the notice up: that tap must not take it down again.
    std::uint64_t noticeFrame_ = 0;
};

}  // namespace pr
