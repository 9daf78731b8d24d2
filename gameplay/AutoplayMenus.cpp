// The menus are walked through their buttons' own clicks, so the bot goes exactly where a player's taps go.
#include "gameplay/AutoplayMenus.h"

#include <cstddef>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace pr {

namespace {
// A player reads a screen for a moment before tapping (real seconds).
constexpr double kThinkSeconds = 0.6;
constexpr int kEnvironments = 3;
constexpr int kPendulums = 4;

Button* findUnder(SceneObject& o, const char* op, std::optional<int> arg) {
    if (!o.activeInHierarchy()) return nullptr;
    // The bot looks every frame: most objects hold no button, and the look-up remembers that without a cast.
    if (o.getComponent<Button>())
        for (Button* b : o.getComponents<Button>())
            if (b->bindsClick(op, arg) && b->clickable()) return b;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (Button* b = findUnder(*o.child(i), op, arg)) return b;
    return nullptr;
}
}  // namespace

Button* AutoplayMenus::find(Engine& engine, const char* op, std::optional<int> arg) {
    World& w = engine.world();
    for (std::size_t i = 0; i < w.rootCount(); ++i)
        if (Button* b = findUnder(*w.root(i), op, arg)) return b;
    return nullptr;
}

bool AutoplayMenus::click(Button* button) {
    if (!button) return false;
    button->click();
    ++clicks_;
    return true;
}

bool AutoplayMenus::step(Engine& engine) {
    const double now = engine.time().realTime();
    if (lastClick_ >= 0.0 && now - lastClick_ < kThinkSeconds) return false;
    bool acted = click(find(engine, "PrivacyPolicyController.OnClickContinueButton")) ||
                 click(find(engine, "IOSRateMenuSupportManager.okButtonCLicked")) ||
                 click(find(engine, "CrossPromo.closePromoGame"));
    if (!acted && find(engine, "MainMenuUI.penduslec_btn")) {
        // The pendulum panel: this visit's pick, or the free one when that is still locked; then Start.
        envPicked_ = false;
        if (!pendulumPicked_) {
            pendulumPicked_ = true;
            acted = click(find(engine, "MainMenuUI.penduslec_btn", pendulumVisits_++ % kPendulums));
        } else {
            acted = click(find(engine, "MainMenuUI.start_btn"));
            if (!acted) acted = click(find(engine, "MainMenuUI.penduslec_btn", 0));
        }
    } else if (!acted && find(engine, "MainMenuUI.envslect_btn")) {
        pendulumPicked_ = false;
        if (!envPicked_) {
            envPicked_ = true;
            acted = click(find(engine, "MainMenuUI.envslect_btn", 1 + envVisits_++ % kEnvironments));
        } else {
            acted = click(find(engine, "MainMenuUI.next_btn"));
            if (!acted) envPicked_ = false;
        }
    } else if (!acted) {
        envPicked_ = pendulumPicked_ = false;
        acted = click(find(engine, "MainMenuUI.play_btn"));
    }
    if (acted) lastClick_ = now;
    return acted;
}

}  // namespace pr
