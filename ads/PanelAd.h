// A panel that shows a static interstitial when it opens, behind a short notice that an ad is about to open.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class PanelAd : public Behaviour {
public:
    Ref<SceneObject> veiwingAd;

    void onEnable() override;
    void ShowAd();
};

}  // namespace pr
