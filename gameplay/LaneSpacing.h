// A lane's traffic keeper: a car coming back onto the road waits behind the others of its lane and never reaches
// the strike line together with a car of the other kind in a lane beside it.
#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace pr {

class LaneSpacing : public Behaviour {
public:
    // The cars of this lane, and those of the lanes beside it.
    std::vector<Ref<SceneObject>> cars;
    std::vector<Ref<SceneObject>> beside;
    // Cars beyond this x are out at the back of the road, where one may be held back unseen.
    float back = 95.0f;
    // Where the pendulum strikes along the road.
    float strikeX = 0.0f;
    // Least distance between two cars of the lane, and least time between a target and a forbidden car of
    // lanes side by side reaching the strike line.
    float gap = 14.0f;
    float apart = 0.8f;

    void onFrame() override;

private:
    // Where a car now at X must stand so that it keeps its distances (X or further back).
    float placeFor(const SceneObject& car, float x) const;
    // The cars out at the back last frame, so each is placed once as it comes back.
    std::vector<const SceneObject*> placed_;
};

}  // namespace pr
