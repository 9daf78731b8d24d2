// A shield carrier: drives like any clone; the pendulum's contact handler consumes it.
#pragma once

#include "gameplay/RoadVehicle.h"

namespace pr {

class sheilcontrol : public RoadVehicle {};

}  // namespace pr
