// A headless engine over the menu fixture: the menu scene, a bare menu, a play scene and the in-scene chooser.
#pragma once

#include <string>

#include "ads/AdmobAdListener.h"
#include "ads/AdsManager.h"
#include "engine/ClassInfo.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/MainMenuUI.h"
#include "state/RunState.h"
#include "tests/engine/EngineFixture.h"

namespace pr::test {

class MainMenuFixture : public EngineFixture {
protected:
    void SetUp() override {
        Log::setEchoStderr(false);
        startEngine("flow/data/menu");
        // Stale from an earlier visit: the menu must set it back to 0.
        RunState::current().pendulu_no = 3;
    }

    // Opens the menu with BALANCE coins stored (none: the key is absent) and runs its first frame.
    void openMenu(std::optional<int> balance = std::nullopt) {
        if (balance) eng().store().setInt("balance", *balance);
        ASSERT_TRUE(eng().loadSceneNow("MainMenu"));
        frames(1);
        eng().audio().clearRecord();
        logStart = Log::capturedCount();
    }
    template <class T>
    int instancesOf() {
        int n = 0;
        eng().world().forEachObject([&n](SceneObject& o) {
            n += o.getComponent<T>() != nullptr;
            return true;
        });
        return n;
    }
    bool exists(const std::string& path) { return eng().world().findByPath(path) != nullptr; }
    bool shown(const std::string& path) { return at(path)->activeSelf(); }
    std::string text(const std::string& path) { return at(path)->getComponent<Text>()->text; }
    MainMenuUI* menu() { return at("Canvas/Menu")->getComponent<MainMenuUI>(); }
    Button* startButton() { return at("Canvas/PendulumPanel/Start")->getComponent<Button>(); }
    // Clicks like a player: only a shown, interactable button does anything.
    void click(const std::string& path) {
        Button* b = at(path)->getComponent<Button>();
        ASSERT_TRUE(b->clickable()) << path;
        b->click();
    }
    // Title, environment ENV, next: the pendulum panel is up.
    void toPendulumPanel(int env = 1) {
        click("Canvas/MenuPanel/Play");
        click("Canvas/EnvironmentPanel/Env" + std::to_string(env));
        click("Canvas/EnvironmentPanel/Next");
    }
    std::string lock(int k) { return "Canvas/PendulumPanel/Lock" + std::to_string(k); }
    std::string preview(int k) { return "Canvas/PendulumPanel/Preview" + std::to_string(k); }
};

}  // namespace pr::test
