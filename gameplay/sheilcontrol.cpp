// Registration of the shield carrier; its drive and lifetime are every clone's.
#include "gameplay/sheilcontrol.h"

#include "engine/ClassRegistry.h"

namespace pr {

PR_REGISTER(sheilcontrol) {
    c.base<RoadVehicle>();
}

}  // namespace pr
