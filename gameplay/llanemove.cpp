// The lane mover pushed to its right: keeps its rotation on restart and counts every restart.
#include "gameplay/llanemove.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "state/RunState.h"

namespace pr {

void llanemove::strike() {
    push(1.0f);
    setMeshCollider(false);
    scheduleRestart();
    debugLog("colid");
}

void llanemove::reposition(SceneObject& to) {
    transform().setPosition(to.transform().position());
    ++RunState::current().resetcoount;
}

PR_REGISTER(llanemove) {
    c.base<LaneMover>().staticField("resetcoount", []() -> int& { return RunState::current().resetcoount; });
}

}  // namespace pr
