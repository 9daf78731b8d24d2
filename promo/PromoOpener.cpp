// Both buttons go through the interstitial's own show; the notice runs on real time, so a held game still loses it.
#include "promo/PromoOpener.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"

namespace pr {

// Opens the promotion on request and falls back to a short notice when it did not come up. The
// opener asks for the showing and then reads the promotion's state straight away, so the order of
// those two steps matters. The per-frame step then counts the notice down until time or a tap ends
// it.
void PromoOpener::onFirstFrame() {
    hideNotice();
}

void PromoOpener::open() {
    if (!promo) {
        Engine::get().world().forEachObject([this](SceneObject& o) {
            if (CrossPromo* p = o.getComponent<CrossPromo>()) promo = p;
            return !promo;
        });
    }
    if (promo) promo->showOrlimAds();
    // The promotion is tested again because the search may have found none; that case also ends in
    // the notice.
    if (promo && promo->isShown()) {
        hideNotice();
        return;
    }
    show(notice, true);
    // Opening again while the notice is up gives it the full time again.
    noticeLeft = noticeSeconds;
    noticeFrame_ = Engine::get().time().frameCount();
}

void PromoOpener::onFrame() {
    if (noticeLeft <= 0.0f) return;
    Engine& engine = Engine::get();
    noticeLeft -= static_cast<float>(engine.time().unscaledDeltaTime());
    bool tapped = false;
    if (engine.time().frameCount() != noticeFrame_) {
        for (const InputEvent& e : engine.input().events())
            if (e.kind == InputEvent::Kind::PointerDown) tapped = true;
    }
    if (noticeLeft <= 0.0f || tapped) hideNotice();
}

void PromoOpener::hideNotice() {
    // Zero makes onFrame return at once until the next failed opening.
    noticeLeft = 0.0f;
    show(notice, false);
}

PR_REGISTER(PromoOpener) {
    c.field("promo", &PromoOpener::promo)
        .field("notice", &PromoOpener::notice)
        .field("noticeSeconds", &PromoOpener::noticeSeconds)
        .field("noticeLeft", &PromoOpener::noticeLeft)
        .op("open", &PromoOpener::open);
}

}  // namespace pr
