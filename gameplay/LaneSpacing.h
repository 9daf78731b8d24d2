// A lane's traffic keeper: a car coming back onto the road waits behind the others of its lane and never reaches
// the strike line together with a car of the other kind in another lane, or with the director's hazard.
#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace pr {

class LaneSpacing : public Behaviour {
public:
    // The cars of this lane, and those of the other lanes the swing crosses in the same sweep.
    std::vector<Ref<SceneObject>> cars;
    std::vector<Ref<SceneObject>> beside;
    // Cars beyond this x are out at the back of the road, where one may be held back unseen.
    float back = 95.0f;
    // Where the pendulum strikes along the road.
    float strikeX = 0.0f;
    // Least distance between two cars of the lane, and least time between a target and a forbidden car
    // reaching the strike line while the cars drive at baseSpeed (the faster they go, the shorter it gets).
    float gap = 14.0f;
    float apart = 0.8f;
    // Least time between two targets reaching the strike line, at baseSpeed.
    float targetsApart = 0.0f;
    float baseSpeed = 9.0f;
    // The director's hazard reaches the strike line first at hazardFirst s and then every hazardEvery s
    // (0: no hazard); targets keep apart from it too.
    float hazardFirst = 0.0f;
    float hazardEvery = 0.0f;
    // Least time between a target and the hazard at the strike line, however fast the lanes go.
    float hazardApart = 0.0f;
    // At these moments (s) the director changes which cars carry coins; no car is at the strike line from
    // switchBefore s before one until switchAfter s after it, so none changes its kind within the swing's reach.
    std::vector<float> switches;
    float switchBefore = 0.0f;
    float switchAfter = 0.0f;
    // Every car speeds up by speedUpBy every speedUpEvery s of the run.
    float speedUpEvery = 20.0f;
    float speedUpBy = 2.0f;

    void onFirstFrame() override;
    void onFrame() override;

private:
    // Where a car now at X must stand so that it keeps its distances (X or further back).
    float placeFor(const SceneObject& car, float x) const;
    // The first place at or behind X that keeps this lane's gap from its other cars.
    float laneGapFrom(const SceneObject& car, float x) const;
    // When a car now at X at speed V reaches the strike line, and where it stands now to reach it at time T.
    double arrival(float x, float v) const;
    float standFor(double t, float v) const;
    double now() const;
    // Whether the director changes the coin cars between now and time T.
    bool switchesBefore(double t) const;
    // The cars out at the back last frame, so each is placed once as it comes back.
    std::vector<const SceneObject*> placed_;
    std::vector<const SceneObject*> atBack_;
    double start_ = 0.0;
};

}  // namespace pr
