// The play scene's director: chosen environment and pendulum, coin marker patterns, hazard and shield spawns.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjectTemplate.h"

namespace pr {

class gamecontrol : public Behaviour {
public:
    // May be empty, and entries may be null: the spawn is then logged and skipped, and the cycle
    // goes on.
    std::vector<std::shared_ptr<ObjectTemplate>> instcar;
    Ref<SceneObject> instpoint;
    std::shared_ptr<ObjectTemplate> sheildcar;
    Ref<SceneObject> env1, env2, env3;
    // Indexed by RunState's pendulu_no, as is ui's button list, so both must keep the same order.
    std::vector<Ref<SceneObject>> player;
    // The patterns use indices 0 to 5, so a full set has six markers in fixed order.
    std::vector<Ref<SceneObject>> coins;
    std::shared_ptr<Material> SkyBox1, SkyBox2;

    void onCreate() override;
    void onFirstFrame() override;

    void envactivation();
    void activeone();
    void hideallcoin();

    Routine chengecoin3_4();
    Routine chengecoin5_6();
    Routine chengecoin1_2();
    Routine instantiate_failcar();
    Routine sheildcome();

private:
    void showCoin(std::size_t index);
    void spawn(const ObjectTemplate* t, const char* what);
};

}  // namespace pr
