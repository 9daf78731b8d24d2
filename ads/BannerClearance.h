// Keeps what a screen shows at its top edge out of the banner's way: the listed widgets move down together by as
// much as the shown banner and its backdrop reach into them, and back when the banner hides or moves.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/UIRect.h"

namespace pr {

class BannerClearance : public Behaviour {
public:
    // One row or cluster of top-anchored widgets; one amount for all keeps them lined up with each other.
    std::vector<Ref<UIRect>> moved;

    void onEnable() override { layout(); }
    void onDisable() override;
    void onScreenChange() override { layout(); }

    // The banner or its backdrop was shown, hidden or moved: every active clearance lays out again.
    static void bannerChanged();
    // Moves the widgets for the banner as it is now.
    void layout();
    // How far the widgets are moved down, in screen pixels.
    float pixelsMoved() const { return pixels_; }

private:
    // The widgets go back to where the scene put them.
    void giveBack();

    float pixels_ = 0.0f;
};

}  // namespace pr
