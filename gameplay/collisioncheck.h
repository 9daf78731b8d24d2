// The pendulum's contact handler: sorts every touch by tag into score, shield, bonus or the failing strike.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Image.h"

namespace pr {

// Its run-wide values (score, issheild, fall, inst_collisioncheck) live in the engine's RunState.
class collisioncheck : public Behaviour {
public:
    // The contact handler of the play scene now running, or null.
    static collisioncheck* instance();

    std::shared_ptr<ObjectTemplate> _particles;
    std::shared_ptr<ObjectTemplate> particles1;
    Ref<SceneObject> Car;
    Ref<SceneObject> pendulum;
    Ref<SceneObject> sheildsign;
    std::shared_ptr<ObjectTemplate> coins100;
    std::shared_ptr<ObjectTemplate> coin10;
    Ref<SceneObject> coinpos;
    bool ischild = false;
    Ref<Image> sheildbar;

    void onFirstFrame() override;
    void onFrame() override;
    void onContactBegin(Collider& other) override;

    Routine fail_F(float duration);
    Routine sheild_off();
    Routine enablemeshcol();

private:
    // Effects are clones at a world pose, not parented; an unset template clones nothing.
    void clone(const std::shared_ptr<ObjectTemplate>& tpl, const Vec3& pos, const Quat& rot);
    void cloneAtCoinPos(const std::shared_ptr<ObjectTemplate>& tpl);
};

}  // namespace pr
