// A struck car's body jolts: it flashes, is knocked back and hops over in a roll, and is whole again within half a
// second. Only its drawing moves: its collider, tag, lane and drive stay as the contact left them.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/DrawPose.h"
#include "state/StrikeKind.h"

namespace pr {

class StruckCarReaction : public Behaviour {
public:
    // Root objects on these layers are the cars a strike may have hit.
    int carLayer = 10;
    int hazardLayer = 13;
    // The struck car is the nearest one within this many metres of where the strike was reported.
    float reach = 3.0f;
    // Game seconds of a jolt; how high it hops and how far back it is knocked (metres); the flash's light.
    float seconds = 0.45f;
    float hop = 1.3f;
    float knock = 1.1f;
    Color flash{0.9f, 0.85f, 0.6f, 1.0f};

    // Cars jolting now, for scripts.
    int jolting = 0;

    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    struct Jolt {
        Ref<SceneObject> car;
        Ref<DrawPose> pose;
        float age = -1.0f;
        float roll = 1.0f;
    };

    void onStruck(StrikeKind kind, const Vec3& where);
    SceneObject* carNear(const Vec3& where) const;
    void pose(Jolt& j) const;
    static void end(Jolt& j);
    void endAll();

    Connection onStruck_;
    Connection onFailed_;
    std::vector<Jolt> jolts_;
    int started_ = 0;
};

}  // namespace pr
