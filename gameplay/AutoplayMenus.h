// The autoplay bot's way through the menus: it clicks the buttons a player would, one at a time, at a player's pace.
#pragma once

#include <optional>

namespace pr {

class Button;
class Engine;

class AutoplayMenus {
public:
    // One look at the scene's buttons and at most one click; false when nothing was there to click.
    bool step(Engine& engine);

    int clicks() const { return clicks_; }

private:
    // The first clickable button in the scene bound to OP (with ARG, or any).
    static Button* find(Engine& engine, const char* op, std::optional<int> arg = std::nullopt);
    bool click(Button* button);

    double lastClick_ = -1.0;
    // Visits to the environment and pendulum panels, so each play picks another one.
    int envVisits_ = 0;
    int pendulumVisits_ = 0;
    bool envPicked_ = false;
    bool pendulumPicked_ = false;
    int clicks_ = 0;
};

}  // namespace pr
