// The help a new player sees beside the road until a first strike: how the hold works, and what scores.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/ui/UIRect.h"

namespace pr {

class FirstRunHint : public Behaviour {
public:
    // Game seconds the hint stays up when no strike ends it first.
    float seconds = 12.0f;
    // The hand pointing at the hold control, outside the card; it bobs so the eye finds it and goes with the card.
    Ref<UIRect> hand;
    float bobHeight = 14.0f;

    // How long the hint has been up, for scripts.
    float shown = 0.0f;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void dismiss();

    Connection onStrike_;
    Connection onFail_;
    float handY_ = 0.0f;
};

}  // namespace pr
