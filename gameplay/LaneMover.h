// What the two lane movers share: drive along -x, speed up every 20 s, restart after a strike or the lane end.
#pragma once

#include "engine/Behaviour.h"
#include "engine/physics/Rigidbody.h"

namespace pr {

class LaneMover : public Behaviour {
public:
    Ref<SceneObject> newpos;
    Ref<SceneObject> newpos1;
    Ref<Rigidbody> rb;
    float sped = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;
    void onContactBegin(Collider& other) override;

    void spedchange();
    void trafficcontrol();
    void trafficcontrol1();
    Routine enablebox();

protected:
    // The twins differ only in these steps.
    virtual void beforeStart() {}
    virtual void strike() = 0;
    virtual void reposition(SceneObject& to) = 0;
    void setMeshCollider(bool on);
    // +1 pushes along the car's right axis, -1 against it.
    void push(float direction);
    void scheduleRestart();
};

}  // namespace pr
