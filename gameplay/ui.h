// The play scene's HUD: score and passed-car texts, the three panels, the time scale and the button handlers.
#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"

namespace pr {

class ui : public Behaviour {
public:
    Ref<SceneObject> failpanel;
    Ref<SceneObject> pausepanel;
    Ref<SceneObject> gameplay_panel;
    static Ref<ui> _instance;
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
    void ShowAd();
    void resume_btn();
    void restart_btn();
    void menu_btn();
    void start_btn();
    void back();

private:
    void adStep();
    void clickSound();
    // The pass limit fails a run once, not every frame while the count stays at the limit.
    bool failedByPassing_ = false;
};

}  // namespace pr
