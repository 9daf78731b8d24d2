// The main menu's panels, pendulum unlocks from the stored balance, the start of a run and its links.
#include "flow/MainMenuUI.h"

#include <cstddef>

#include "ads/AdsManager.h"
#include "analytics/TarvAnalysisManager.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "state/CoinBalance.h"
#include "state/RunState.h"

namespace pr {

namespace {

// The loading panel stays up this long (game seconds) before the play scene is loaded.
constexpr double kLoadingSeconds = 4.0;
// Must match the entries of kPrices and the 0..3 range that penduslec_btn accepts. That method
// also calls settle by hand for 1, 2 and 3, so a fifth pendulum needs a further call there.
constexpr int kPendulums = 4;
constexpr int kEnvironments = 3;

// Looks at the object's own flag, not its parents'. A missing object counts as hidden, so back_btn
// simply passes over it.
bool shown(const Ref<SceneObject>& obj) {
    return obj && obj->activeSelf();
}

// Element I of a scene list, or none when the list is shorter.
Ref<SceneObject> at(const std::vector<Ref<SceneObject>>& list, int i) {
    // The result is a copy of the reference: resetting it would not empty the list entry, which is
    // why unlock resets locks[k] itself.
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return {};
    return list[static_cast<std::size_t>(i)];
}

void openLink(const std::string& url) {
    // The platform refuses (and logs) anything but a well-formed http or https address.
    Engine::get().platform().openUrl(url);
}

}  // namespace

// Only the pendulum choice goes back to 0. The environment keeps whatever RunState holds, so
// onFrame outlines an earlier choice again if it is 1..3.
void MainMenuUI::onCreate() {
    if (menu_source) menu_source->play();
    show(menu_panel, true);
    RunState::current().pendulu_no = 0;
    show(at(locks, 0), false);
    cloneAdsIfMissing();
    // A session that starts here (or comes from the loading screen) has the analytics before the first ad.
    if (analyticsTemplate && !TarvAnalysisManager::current()) {
        SceneObject* clone = Engine::get().instantiate(*analyticsTemplate, Vec3{}, Quat{});
        if (clone) clone->setActive(true);
    }
}

// A facade that already exists wins, so coming back to the menu adds no second one.
void MainMenuUI::cloneAdsIfMissing() {
    if (!adsManager || AdsManager::current()) return;
    SceneObject* clone = Engine::get().instantiate(*adsManager, Vec3{}, Quat{});
    if (clone) clone->setActive(true);
}

void MainMenuUI::onEnable() {
    // Skipped without a facade: the menu works without ads.
    if (AdsManager* facade = AdsManager::current()) facade->RequestBanner();
}

void MainMenuUI::onFirstFrame() {
    // A snapshot: settle compares prices with this value, so coins stored later do not count here
    // until the menu starts again.
    tempcoins = CoinBalance::read(Engine::get().store());
    if (balancevalue) balancevalue->text = std::to_string(tempcoins);
    show(nextbtn, false);
    if (price) price->text = "0";
    allpenduluhide();
    show(at(pendulumarry, 0), true);
}

// Runs each frame from RunState alone, so the outlines follow a choice without the buttons
// touching them. With envnumber 2, Outline[1] is shown and the other two are hidden; a value
// outside 1..3 leaves them as they are.
void MainMenuUI::onFrame() {
    const RunState& run = RunState::current();
    if (run.envnumber >= 1 && run.envnumber <= kEnvironments) {
        for (int i = 0; i < kEnvironments; ++i) show(at(Outline, i), i == run.envnumber - 1);
    }
    // Removed padlocks read as none and are skipped.
    if (run.pendulu_no == 0) {
        // Choice 0 hides every padlock, while choice 2 shows locks[2] alone. This would bring back
        // the padlock of an affordable pendulum on the next frame, so unlock has to empty the
        // entry and not just hide the object.
        for (int i = 0; i < kPendulums; ++i) show(at(locks, i), false);
    } else if (run.pendulu_no >= 1 && run.pendulu_no < kPendulums) {
        for (int i = 0; i < kPendulums; ++i) show(at(locks, i), i == run.pendulu_no);
    }
}

void MainMenuUI::clickSound() {
    if (menu_source && BtnClickClipv) menu_source->playOneShot(BtnClickClipv, 1.0f);
}

void MainMenuUI::play_btn() {
    clickSound();
    show(menu_panel, false);
    show(environment_panel, true);
}

void MainMenuUI::PlaySound() {
    clickSound();
}

void MainMenuUI::envslect_btn(int env) {
    clickSound();
    // Checked before anything is written, so a wrongly wired button changes neither the stored
    // environment nor the next button.
    if (env < 1 || env > kEnvironments) {
        debugLog("MainMenuUI: environment button passes ", env, ", not 1..3");
        return;
    }
    if (!shown(nextbtn)) show(nextbtn, true);
    RunState::current().envnumber = env;
    debugLog("enviroment nuber", RunState::current().envnumber);
}

void MainMenuUI::next_btn() {
    clickSound();
    show(environment_panel, false);
    show(pendul_panel, true);
    show(nextbtn, false);
}

void MainMenuUI::back_btn() {
    clickSound();
    // Each check sees the state the one before left.
    if (shown(environment_panel)) {
        show(environment_panel, false);
        show(menu_panel, true);
    }
    if (shown(pendul_panel)) {
        show(environment_panel, true);
        show(pendul_panel, false);
    }
    // Going back withdraws the next button, so an environment must be tapped again to go on,
    // although envnumber still holds the old one.
    if (shown(nextbtn)) show(nextbtn, false);
}

void MainMenuUI::penduslec_btn(int pendulum) {
    clickSound();
    if (pendulum < 0 || pendulum >= kPendulums) {
        debugLog("MainMenuUI: pendulum button passes ", pendulum, ", not 0..3");
        return;
    }
    // Set before pricevaluechnege, which takes the pendulum from this field and not from an
    // argument.
    priceint = pendulum;
    pricevaluechnege();
    allpenduluhide();
    show(at(pendulumarry, pendulum), true);
    if (pendulum == 0) {
        show(at(locks, 0), false);
        RunState::current().pendulu_no = 0;
        setStartInteractable(true);
    }
    // All three are settled on every tap, so one tap opens each pendulum the balance reaches. The
    // last write to the start button wins: with 3 chosen and only 1 affordable, settle(1) enables
    // it, settle(2) leaves it and settle(3) disables it. This relies on prices that never fall
    // from 1 to 3; otherwise a later affordable pendulum would enable start for a locked choice.
    settle(1, pendulum);
    debugLog("pendulu_no", RunState::current().pendulu_no);
    settle(2, pendulum);
    settle(3, pendulum);
}

void MainMenuUI::settle(int k, int chosen) {
    // The balance is only a threshold: a balance equal to the price is enough, and no coins are
    // taken.
    const bool open = tempcoins >= kPrices[k];
    if (k == chosen) {
        // Stored even when the pendulum is locked, because onFrame needs it to keep that padlock
        // up. The disabled start button alone then keeps the choice out of play.
        RunState::current().pendulu_no = k;
        if (open) {
            setStartInteractable(true);
            unlock(k);
        } else {
            show(at(locks, k), true);
            setStartInteractable(false);
        }
    } else if (open) {
        setStartInteractable(true);
        unlock(k);
    }
}

void MainMenuUI::unlock(int k) {
    Ref<SceneObject> lock = at(locks, k);
    // Already unlocked on an earlier tap, or never in the scene: nothing is left to destroy. Past
    // this point k is a valid index, since at gives none for any other.
    if (!lock) return;
    lock->setActive(false);
    Engine::get().destroy(lock.get());
    // Forgotten now: the padlock is gone for the rest of this visit even before the end of the frame.
    locks[static_cast<std::size_t>(k)].reset();
}

void MainMenuUI::setStartInteractable(bool on) {
    if (Start_Button) Start_Button->interactable = on;
}

void MainMenuUI::start_btn() {
    clickSound();
    // The start button's flag is the gate: a locked pendulum must not reach the play scene.
    if (Start_Button && !Start_Button->interactable) return;
    show(pendul_panel, false);
    show(loading_panel, true);
    // The method is found by its name, so this string must stay equal to the one registered below.
    invoke("hideloadin", kLoadingSeconds);
}

// Ends the wait begun by start_btn by loading the play scene; it does not hide the loading panel.
void MainMenuUI::hideloadin() {
    Engine::get().loadScene("GamePlay");
}

void MainMenuUI::Facebook_Button() {
    openLink(facebookUrl);
}

void MainMenuUI::More_Fun() {
    openLink(moreFunUrl);
}

void MainMenuUI::Rate_Us() {
    openLink(rateUsUrl);
}

void MainMenuUI::allpenduluhide() {
    for (const Ref<SceneObject>& p : pendulumarry) show(p, false);
}

void MainMenuUI::pricevaluechnege() {
    // priceint is a registered field and may hold any value; out of range, the old price text
    // stays.
    if (priceint < 0 || priceint >= kPendulums) return;
    if (price) price->text = std::to_string(kPrices[priceint]);
}

PR_REGISTER(MainMenuUI) {
    // These two hand out references into the current RunState, fetched on each access, so a write
    // through them is seen by onFrame at once.
    c.staticField("envnumber", []() -> int& { return RunState::current().envnumber; })
        .staticField("pendulu_no", []() -> int& { return RunState::current().pendulu_no; })
        .field("menu_panel", &MainMenuUI::menu_panel)
        .field("environment_panel", &MainMenuUI::environment_panel)
        .field("pendul_panel", &MainMenuUI::pendul_panel)
        .field("loading_panel", &MainMenuUI::loading_panel)
        .field("BtnClickClipv", &MainMenuUI::BtnClickClipv)
        .field("menu_source", &MainMenuUI::menu_source)
        .field("Outline", &MainMenuUI::Outline)
        .field("tempcoins", &MainMenuUI::tempcoins)
        .field("locks", &MainMenuUI::locks)
        .field("pendulumarry", &MainMenuUI::pendulumarry)
        .field("nextbtn", &MainMenuUI::nextbtn)
        .field("balancevalue", &MainMenuUI::balancevalue)
        .field("price", &MainMenuUI::price)
        .field("priceint", &MainMenuUI::priceint)
        .field("Start_Button", &MainMenuUI::Start_Button)
        .field("adsManager", &MainMenuUI::adsManager)
        .field("analyticsTemplate", &MainMenuUI::analyticsTemplate)
        .field("facebookUrl", &MainMenuUI::facebookUrl)
        .field("moreFunUrl", &MainMenuUI::moreFunUrl)
        .field("rateUsUrl", &MainMenuUI::rateUsUrl)
        .op("play_btn", &MainMenuUI::play_btn)
        .op("PlaySound", &MainMenuUI::PlaySound)
        .op("envslect_btn", &MainMenuUI::envslect_btn)
        .op("next_btn", &MainMenuUI::next_btn)
        .op("back_btn", &MainMenuUI::back_btn)
        .op("penduslec_btn", &MainMenuUI::penduslec_btn)
        .op("start_btn", &MainMenuUI::start_btn)
        .op("hideloadin", &MainMenuUI::hideloadin)
        .op("Facebook_Button", &MainMenuUI::Facebook_Button)
        .op("More_Fun", &MainMenuUI::More_Fun)
        .op("Rate_Us", &MainMenuUI::Rate_Us)
        .op("allpenduluhide", &MainMenuUI::allpenduluhide)
        .op("pricevaluechnege", &MainMenuUI::pricevaluechnege);
}

}  // namespace pr
