// The exit trigger behind the pendulum: each target car that reaches it counts as passed.
#include "gameplay/exitcardetect.h"

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"

namespace pr {

int exitcardetect::carpass = 0;

void exitcardetect::onContactBegin(Collider& other) {
    if (other.object().tag == "finish") ++carpass;
}

PR_REGISTER(exitcardetect) {
    c.staticField("carpass", &exitcardetect::carpass);
}

}  // namespace pr
