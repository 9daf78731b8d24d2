// The shake runs on real time so it ends the same however the game's clock is set, and puts the tile back exactly.
#include "flow/LockedLevelFeedback.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"
#include "state/Preferences.h"

namespace pr {

namespace {

constexpr const char* kCatcher = "tap";

bool locked(int level) {
    return level > Preferences::Instance().LevelUnlock();
}

}  // namespace

void LockedLevelFeedback::onFirstFrame() {
    show(notice, false);
    syncCatchers();
}

void LockedLevelFeedback::onFrame() {
    syncCatchers();
    const double dt = Engine::get().time().unscaledDeltaTime();
    if (noticeLeft_ > 0.0) {
        noticeLeft_ -= dt;
        if (noticeLeft_ <= 0.0) {
            noticeLeft_ = 0.0;
            show(notice, false);
        }
    }
    if (!shaking_) return;
    shakeTime_ += dt;
    if (shakeTime_ >= shakeSeconds) {
        stopShake();
        return;
    }
    // Swings that die away, so the last one is already small when the tile settles.
    const double t = shakeTime_ / shakeSeconds;
    const double swing = std::sin(2.0 * std::numbers::pi * shakeSwings * t) * (1.0 - t);
    place(static_cast<float>(shakeDistance * swing));
}

void LockedLevelFeedback::onDisable() {
    // Leaving mid-shake must not leave the tile off its place.
    stopShake();
}

void LockedLevelFeedback::syncCatchers() {
    // A catcher over an open tile would take its taps: it follows the tile's own clickability.
    for (const Ref<Button>& level : levels) {
        if (!level) continue;
        if (SceneObject* catcher = level->object().findChild(kCatcher))
            catcher->setActive(!level->interactable && level->object().activeSelf());
    }
}

void LockedLevelFeedback::lockedTap(int level) {
    if (level < 1 || static_cast<std::size_t>(level) > levels.size() || !levels[static_cast<std::size_t>(level - 1)]) {
        debugLog("LockedLevelFeedback: no tile for level ", level);
        return;
    }
    if (!locked(level)) return;
    const int toFinish = Preferences::Instance().LevelUnlock();
    const std::string note = "Finish level " + std::to_string(toFinish) + " first";
    if (noticeText) noticeText->text = note;
    if (noticeShadow) noticeShadow->text = note;
    show(notice, true);
    noticeLeft_ = noticeSeconds;

    stopShake();
    UIRect* rect = levels[static_cast<std::size_t>(level - 1)]->object().getComponent<UIRect>();
    if (!rect) return;
    shaking_ = rect;
    home_ = rect->position;
    hasTall_ = rect->portrait.position.has_value();
    if (hasTall_) homeTall_ = *rect->portrait.position;
    shakeTime_ = 0.0;
}

void LockedLevelFeedback::stopShake() {
    if (shaking_) place(0.0f);
    shaking_.reset();
}

void LockedLevelFeedback::place(float dx) {
    UIRect* rect = shaking_.get();
    if (!rect) return;
    rect->position = home_;
    rect->position.x += dx;
    if (!hasTall_) return;
    Vec3 tall = homeTall_;
    tall.x += dx;
    rect->portrait.position = tall;
}

PR_REGISTER(LockedLevelFeedback) {
    c.field("levels", &LockedLevelFeedback::levels)
        .field("notice", &LockedLevelFeedback::notice)
        .field("noticeText", &LockedLevelFeedback::noticeText)
        .field("noticeShadow", &LockedLevelFeedback::noticeShadow)
        .field("noticeSeconds", &LockedLevelFeedback::noticeSeconds)
        .field("shakeSeconds", &LockedLevelFeedback::shakeSeconds)
        .field("shakeDistance", &LockedLevelFeedback::shakeDistance)
        .field("shakeSwings", &LockedLevelFeedback::shakeSwings)
        .op("lockedTap", &LockedLevelFeedback::lockedTap);
}

}  // namespace pr
