// The tag switcher: follows its coin marker's own active flag every frame.
#include "gameplay/chngettag.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

void chngettag::onFrame() {
    if (!coin) return;
    SceneObject& car = object();
    if (coin->activeSelf()) {
        // A shown marker turns a forbidden car into a target; any other tag is left alone.
        if (car.tag == "fail") {
            car.tag = "finish";
            if (coinobj) coinobj->setActive(true);
        }
    } else {
        car.tag = "fail";
        if (coinobj) coinobj->setActive(false);
    }
}

PR_REGISTER(chngettag) {
    c.field("coin", &chngettag::coin).field("coinobj", &chngettag::coinobj);
}

}  // namespace pr
