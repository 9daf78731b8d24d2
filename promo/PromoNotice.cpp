// The notice runs on real time, so a game held still loses it all the same.
#include "promo/PromoNotice.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"

namespace pr {

// Listens for the outcome of each showing the promotion is asked for and puts the notice up or
// takes it down to match. Once a frame it counts the notice's time down and looks for a tap. The
// remaining time doubles as the on/off state, so showing and hiding each change it together with
// the object.
void PromoNotice::onFirstFrame() {
    hideNotice();
    if (!promo) {
        // The walk goes on while the callback returns true, so it ends at the first object that
        // has a CrossPromo.
        Engine::get().world().forEachObject([this](SceneObject& o) {
            if (CrossPromo* p = o.getComponent<CrossPromo>()) promo = p;
            return !promo;
        });
    }
    if (promo) onAsked_ = promo->showAsked.connect([this](bool shown) { shown ? hideNotice() : showNotice(); });
}

void PromoNotice::showNotice() {
    show(notice, true);
    noticeLeft = noticeSeconds;
    noticeFrame_ = Engine::get().time().frameCount();
}

void PromoNotice::onFrame() {
    if (noticeLeft <= 0.0f) return;
    Engine& engine = Engine::get();
    noticeLeft -= static_cast<float>(engine.time().unscaledDeltaTime());
    bool tapped = false;
    // Pointer events of the frame that raised the notice are skipped; from the next frame on, a
    // press hides it.
    if (engine.time().frameCount() != noticeFrame_) {
        for (const InputEvent& e : engine.input().events())
            if (e.kind == InputEvent::Kind::PointerDown) tapped = true;
    }
    if (noticeLeft <= 0.0f || tapped) hideNotice();
}

void PromoNotice::hideNotice() {
    noticeLeft = 0.0f;
    show(notice, false);
}

PR_REGISTER(PromoNotice) {
    c.field("promo", &PromoNotice::promo)
        .field("notice", &PromoNotice::notice)
        .field("noticeSeconds", &PromoNotice::noticeSeconds)
        .field("noticeLeft", &PromoNotice::noticeLeft);
}

}  // namespace pr
