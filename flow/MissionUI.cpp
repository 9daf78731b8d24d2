// The briefing opens over running play; only the open button stops the game behind it.
#include "flow/MissionUI.h"

#include <algorithm>
#include <cstddef>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"
#include "state/Preferences.h"

namespace pr {

void MissionUI::onFirstFrame() {
    show(panelMission, true);
    if (missions.empty()) {
        debugLog("MissionUI: no briefings in the list");
        return;
    }
    // The level setup may not have run yet; a stored level out of range gets the briefing it will be clamped to.
    const int count = static_cast<int>(missions.size());
    const int level = std::clamp(Preferences::Instance().Level(), 1, count);
    if (txtMission) txtMission->text = missions[static_cast<std::size_t>(level - 1)];
}

void MissionUI::btnCloseBriefing() {
    Engine::get().time().setTimeScale(1.0);
    show(panelMission, false);
}

void MissionUI::btnOpenBriefing() {
    Engine::get().time().setTimeScale(0.0);
    show(panelMission, true);
}

PR_REGISTER(MissionUI) {
    c.field("txtMission", &MissionUI::txtMission)
        .field("panelMission", &MissionUI::panelMission)
        .field("missions", &MissionUI::missions)
        .op("btnCloseBriefing", &MissionUI::btnCloseBriefing)
        .op("btnOpenBriefing", &MissionUI::btnOpenBriefing);
}

}  // namespace pr
