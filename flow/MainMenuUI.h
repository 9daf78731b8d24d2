// The main menu: title, environment and pendulum panels, coin unlocks, the start of a run and the web links.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/UnlockPrices.h"

namespace pr {

// The chosen environment and pendulum (envnumber, pendulu_no) live in the engine's RunState.
class MainMenuUI : public Behaviour {
public:
    Ref<SceneObject> menu_panel;
    Ref<SceneObject> environment_panel;
    Ref<SceneObject> pendul_panel;
    Ref<SceneObject> loading_panel;
    std::shared_ptr<AudioClip> BtnClickClipv;
    Ref<AudioSource> menu_source;
    // Highlight of environment 1, 2, 3.
    std::vector<Ref<SceneObject>> Outline;
    // The coin balance read when the menu starts.
    int tempcoins = 0;
    // Padlock over pendulum 0..3; an unlocked one is destroyed and reads as none.
    std::vector<Ref<SceneObject>> locks;
    std::vector<Ref<SceneObject>> pendulumarry;
    Ref<SceneObject> nextbtn;
    Ref<Text> balancevalue;
    Ref<Text> price;
    // The pendulum whose price is shown.
    int priceint = 0;
    Ref<Button> Start_Button;
    // Cloned when no ads facade exists; may be unset.
    std::shared_ptr<ObjectTemplate> adsManager;
    // The analytics dispatcher and device check, cloned when no dispatcher exists; may be unset.
    std::shared_ptr<ObjectTemplate> analyticsTemplate;
    // Link targets: the social page, the developer's store page and the game's store page.
    std::string facebookUrl = "https://pendulumrush.example/social";
    std::string moreFunUrl = "https://pendulumrush.example/store/developer";
    std::string rateUsUrl = "https://pendulumrush.example/store/pendulum-rush";

    // Coins needed for pendulum 0..3.
    static constexpr int kPrices[4] = {UnlockPrices::kPrices[0], UnlockPrices::kPrices[1], UnlockPrices::kPrices[2],
                                       UnlockPrices::kPrices[3]};

    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;

    void play_btn();
    void PlaySound();
    void envslect_btn(int env);
    void next_btn();
    void back_btn();
    void penduslec_btn(int pendulum);
    void start_btn();
    void hideloadin();
    void Facebook_Button();
    void More_Fun();
    void Rate_Us();
    void allpenduluhide();
    void pricevaluechnege();

private:
    void clickSound();
    void cloneAdsIfMissing();
    // Brings pendulum K's padlock and the start button in line with the balance after a pendulum tap.
    void settle(int k, int chosen);
    void unlock(int k);
    void setStartInteractable(bool on);
};

}  // namespace pr
