// A headless engine with helpers to place box colliders that record the contacts they hear about.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace pr::test {

// Records every contact begin; ON_BEGIN lets a test act from inside the hook.
class ContactProbe : public Behaviour {
public:
    std::vector<Collider*> others;
    std::function<void(Collider&)> onBegin;

    void onContactBegin(Collider& other) override {
        others.push_back(&other);
        if (onBegin) onBegin(other);
    }
};

class PhysicsScene {
public:
    struct Box {
        SceneObject* object;
        BoxCollider* collider;
        ContactProbe* probe;
    };

    Engine eng{options()};

    // A unit box at POS with a probe, made live at once.
    Box box(const std::string& name, const Vec3& pos, bool trigger, SceneObject* parent = nullptr) {
        SceneObject* o = eng.world().createObject(name, parent);
        o->transform().setLocalPosition(pos);
        auto* c = o->addComponent<BoxCollider>();
        c->isTrigger = trigger;
        return {o, c, o->addComponent<ContactProbe>()};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.stepFixed();
    }

private:
    static EngineOptions options() {
        EngineOptions o;
        o.assetRoot = PR_ASSET_DIR;
        return o;
    }
};

}  // namespace pr::test
