// The briefing panel of a level scene: shows the stored level's briefing and opens or closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace pr {

class MissionUI : public Behaviour {
public:
    Ref<Text> txtMission;
    Ref<SceneObject> panelMission;
    // Briefing of level 1, 2, ...
    std::vector<std::string> missions;

    void onFirstFrame() override;

    void btnCloseBriefing();
    void btnOpenBriefing();
};

}  // namespace pr
