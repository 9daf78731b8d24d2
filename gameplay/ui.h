// The play scene's HUD: score and passed-car texts, the three panels, the time scale and the button handlers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

namespace pr {

class ui : public Behaviour {
public:
    // Target cars that may get past the pendulum before the run fails.
    static constexpr int kPassLimit = 5;

    Ref<SceneObject> failpanel;
    Ref<SceneObject> pausepanel;
    Ref<SceneObject> gameplay_panel;
    // The HUD of the play scene now running, or null (registered as the static "_instance").
    static ui* instance();
    Ref<Text> scoretext;
    Ref<Text> carpasstxt;
    std::vector<Ref<SceneObject>> button;
    Ref<SceneObject> b1;
    Ref<SceneObject> veiwingAd;
    Ref<AudioSource> audio_source;
    std::shared_ptr<AudioClip> crash;
    std::shared_ptr<AudioClip> btn_click;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    void allbtnhide();
    void pause_btn();
    void fail_F();
    // Fails the run once the pass limit is reached; also asked by the exit as a pass is counted.
    void checkPasses();
    void ShowAd();
    void resume_btn();
    void restart_btn();
    void menu_btn();
    void start_btn();
    void back();

private:
    void adStep();
    // Cancels an ad notice still counting down.
    void dropPendingAd();
    void clickSound();
    // A run fails once: the pass limit and a forbidden strike must not offer two ads or fail every frame.
    bool failed_ = false;
};

}  // namespace pr
