// What a tap on a locked level tile answers: the tile shakes briefly and a note names the level to finish first.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace pr {

class LockedLevelFeedback : public Behaviour {
public:
    // Button of level 1, 2, ...; each has a child "tap" over the whole tile that catches taps while it is locked.
    std::vector<Ref<Button>> levels;
    // The note and its text (and the text's shadow).
    Ref<SceneObject> notice;
    Ref<Text> noticeText;
    Ref<Text> noticeShadow;
    // How long the note stays up and the shake lasts, in real seconds.
    float noticeSeconds = 2.0f;
    float shakeSeconds = 0.4f;
    // The farthest the tile moves sideways (canvas units) and how many times it swings back and forth.
    float shakeDistance = 18.0f;
    int shakeSwings = 4;

    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;

    // A tap on the tile of level LEVEL (1, 2, ...) while it is locked.
    void lockedTap(int level);

private:
    void syncCatchers();
    void stopShake();
    void place(float dx);

    Ref<UIRect> shaking_;
    Vec3 home_;
    Vec3 homeTall_;
    bool hasTall_ = false;
    double shakeTime_ = 0.0;
    double noticeLeft_ = 0.0;
};

}  // namespace pr
