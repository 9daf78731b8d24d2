// The lane mover pushed to its right: keeps its rotation on restart and counts every restart.
#include "gameplay/llanemove.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

int llanemove::resetcoount = 0;

void llanemove::strike() {
    push(1.0f);
    setMeshCollider(false);
    scheduleRestart();
    debugLog("colid");
}

void llanemove::reposition(SceneObject& to) {
    transform().setPosition(to.transform().position());
    ++resetcoount;
}

PR_REGISTER(llanemove) {
    c.base<LaneMover>().staticField("resetcoount", &llanemove::resetcoount);
}

}  // namespace pr
