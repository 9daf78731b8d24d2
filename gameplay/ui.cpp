// The play scene's HUD: texts, panels, the time scale during play and the moments an ad is offered.
#include "gameplay/ui.h"

#include <cstddef>
#include <string>

#include "ads/AdmobAdListener.h"
#include "ads/AdsManager.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"
#include "state/RunState.h"

namespace pr {

namespace {

// The ad notice stays up this long (game seconds) before the interstitial is asked for.
constexpr double kAdNoticeSeconds = 0.5;

}  // namespace

ui* ui::instance() {
    return dynamic_cast<ui*>(RunState::current().hud.get());
}

void ui::onCreate() {
    show(gameplay_panel, true);
    allbtnhide();
}

void ui::onFirstFrame() {
    show(b1, true);
    Engine::get().time().setTimeScale(1.0);
    RunState::current().hud = this;
    // Play never depends on the ads: without the manager the banner simply stays where it is.
    if (AdmobAdListener* manager = AdmobAdListener::current()) manager->setPosition(true);
}

void ui::onFrame() {
    const RunState& run = RunState::current();
    if (scoretext) scoretext->text = std::to_string(run.score);
    if (carpasstxt) carpasstxt->text = std::to_string(run.carpass);
    checkPasses();
}

void ui::checkPasses() {
    // Called from the exit trigger too: a switched-off HUD checks nothing, as its frame call would not run.
    if (!enabled()) return;
    const RunState& run = RunState::current();
    // At or past the limit: two cars in one frame can jump over it.
    if (run.carpass >= kPassLimit && !failed_) {
        debugLog("rigidbodyfal");
        fail_F();
    }
}

void ui::allbtnhide() {
    for (const Ref<SceneObject>& b : button) show(b, false);
    const int chosen = RunState::current().pendulu_no;
    if (chosen < 0 || chosen >= static_cast<int>(button.size())) {
        debugLog("ui: no control button for pendulum ", chosen);
        return;
    }
    show(button[static_cast<std::size_t>(chosen)], true);
}

void ui::pause_btn() {
    show(gameplay_panel, false);
    show(pausepanel, true);
    adStep();
}

void ui::fail_F() {
    // Switched off, the HUD belongs to a run already decided (a level's outcome panel is up).
    if (failed_ || !enabled()) return;
    failed_ = true;
    show(failpanel, true);
    show(gameplay_panel, false);
    adStep();
    RunState::current().runFailed.emit();
}

void ui::ShowAd() {
    if (AdsManager* facade = AdsManager::current())
        facade->showChartBoostInterstial();
    else
        debugLog("ui: no ads facade, no interstitial shown");
    show(veiwingAd, false);
    Engine::get().time().setTimeScale(0.0);
}

void ui::resume_btn() {
    clickSound();
    dropPendingAd();
    Engine::get().time().setTimeScale(1.0);
    show(gameplay_panel, true);
    show(pausepanel, false);
}

void ui::restart_btn() {
    clickSound();
    // The new run's HUD sets the time scale when it starts.
    Engine::get().loadScene("GamePlay");
}

void ui::menu_btn() {
    clickSound();
    Engine::get().time().setTimeScale(1.0);
    Engine::get().loadScene("MainMenu");
}

void ui::start_btn() {
    dropPendingAd();
    show(gameplay_panel, true);
    Engine::get().time().setTimeScale(1.0);
}

void ui::back() {
    clickSound();
    // The menu runs on game time: leaving a frozen panel must not leave it frozen.
    Engine::get().time().setTimeScale(1.0);
    Engine::get().loadScene("MainMenu");
}

void ui::adStep() {
    // Without a facade nothing is ready: the game freezes at once.
    const AdsManager* facade = AdsManager::current();
    if (!facade || !facade->isMenuAdReadyToShow()) {
        Engine::get().time().setTimeScale(0.0);
        return;
    }
    // Play goes on under the notice until ShowAd freezes it.
    show(veiwingAd, true);
    invoke("ShowAd", kAdNoticeSeconds);
}

void ui::dropPendingAd() {
    // Back in play before the notice ran out: a late ShowAd would freeze play with no panel up.
    cancelInvoke("ShowAd");
    show(veiwingAd, false);
}

void ui::clickSound() {
    if (audio_source) audio_source->playOneShot(btn_click, 1.0f);
}

PR_REGISTER(ui) {
    c.field("failpanel", &ui::failpanel)
        .field("pausepanel", &ui::pausepanel)
        .field("gameplay_panel", &ui::gameplay_panel)
        .staticField("_instance", []() -> Ref<Behaviour>& { return RunState::current().hud; })
        .field("scoretext", &ui::scoretext)
        .field("carpasstxt", &ui::carpasstxt)
        .field("button", &ui::button)
        .field("b1", &ui::b1)
        .field("veiwingAd", &ui::veiwingAd)
        .field("audio_source", &ui::audio_source)
        .field("crash", &ui::crash)
        .field("btn_click", &ui::btn_click)
        .op("allbtnhide", &ui::allbtnhide)
        .op("pause_btn", &ui::pause_btn)
        .op("fail_F", &ui::fail_F)
        .op("ShowAd", &ui::ShowAd)
        .op("resume_btn", &ui::resume_btn)
        .op("restart_btn", &ui::restart_btn)
        .op("menu_btn", &ui::menu_btn)
        .op("start_btn", &ui::start_btn)
        .op("back", &ui::back);
}

}  // namespace pr
