// A hazard vehicle: removed at once when the pendulum strikes it under shield.
#pragma once

#include "gameplay/RoadVehicle.h"

namespace pr {

class failcar : public RoadVehicle {
public:
    void onContactBegin(Collider& other) override;
};

}  // namespace pr
