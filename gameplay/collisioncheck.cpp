// The pendulum's contact handler: run start, bar drain, the contact steps by tag and their timed follow-ups.
#include "gameplay/collisioncheck.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/exitcardetect.h"
#include "gameplay/ui.h"

namespace pr {

int collisioncheck::score = 0;
bool collisioncheck::issheild = false;
bool collisioncheck::fall = false;
Ref<collisioncheck> collisioncheck::inst_collisioncheck;

namespace {

constexpr float kShieldDrainPerSecond = 0.16f;
constexpr double kShieldSeconds = 7.0;
constexpr double kFailDelay = 2.5;
constexpr double kColliderBackDelay = 0.3;
// Hit effects appear a little along x from the struck object.
const Vec3 kStrikeOffset{1.3f, 0.0f, 0.0f};

void setMeshCollider(SceneObject& obj, bool on) {
    if (auto* mc = obj.getComponent<MeshCollider>()) mc->setEnabled(on);
}

void show(const Ref<SceneObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

// Coins go to the stored balance as read (0 when absent); the store's own flush saves them.
void earn(int amount) {
    collisioncheck::score += amount;
    SettingsStore& store = Engine::get().store();
    store.setInt("balance", store.getInt("balance", 0) + amount);
}

}  // namespace

void collisioncheck::onFirstFrame() {
    score = 0;
    exitcardetect::carpass = 0;
    inst_collisioncheck = this;
    fall = false;
    // A shield left on by an earlier run must not carry into this one.
    issheild = false;
}

void collisioncheck::onFrame() {
    if (!issheild || !sheildbar) return;
    sheildbar->setFill(sheildbar->fill() +
                       static_cast<float>(Engine::get().time().deltaTime()) * -kShieldDrainPerSecond);
}

void collisioncheck::onContactBegin(Collider& other) {
    SceneObject& o = other.object();
    const Vec3 strikePos = o.transform().position() + kStrikeOffset;
    const Quat strikeRot = o.transform().rotation();

    // Whatever was struck, the crash is heard; no HUD means no sound.
    if (ui* hud = ui::_instance.get(); hud && hud->audio_source) hud->audio_source->playOneShot(hud->crash, 1.0f);

    if (o.tag == "finish") {
        earn(10);
        cloneAtCoinPos(coin10);
        clone(particles1, strikePos, strikeRot);
        setMeshCollider(o, false);
        ischild = true;
        startRoutine("enablemeshcol");
        debugLog("colidewith finish");
    }
    if (o.tag == "sheild") {
        if (sheildbar) sheildbar->object().setActive(true);
        clone(particles1, strikePos, strikeRot);
        Engine::get().destroy(&o);
        issheild = true;
        show(sheildsign, true);
        startRoutine("sheild_off");
    }
    if (o.tag == "fail") {
        debugLog("colidewith fail");
        if (!issheild) {
            clone(particles1, strikePos, strikeRot);
            show(pendulum, true);
            if (auto* mr = object().getComponent<MeshRenderer>()) mr->setEnabled(false);
            if (auto* anim = Car ? Car->getComponent<Animator>() : nullptr) anim->setEnabled(true);
            startRoutine("fail_F", kFailDelay);
        } else {
            clone(_particles, strikePos, strikeRot);
            earn(50);
        }
    }
    if (o.tag == "100coins") {
        cloneAtCoinPos(coins100);
        clone(particles1, strikePos, strikeRot);
        earn(100);
    }
}

Routine collisioncheck::fail_F(float duration) {
    co_await waitSeconds(duration);
    fall = false;
    if (ui* hud = ui::_instance.get()) hud->fail_F();
}

Routine collisioncheck::sheild_off() {
    co_await waitSeconds(kShieldSeconds);
    show(sheildsign, false);
    if (sheildbar) sheildbar->object().setActive(false);
    issheild = false;
}

Routine collisioncheck::enablemeshcol() {
    co_await waitSeconds(kColliderBackDelay);
    setMeshCollider(object(), true);
    ischild = false;
}

void collisioncheck::clone(const std::shared_ptr<ObjectTemplate>& tpl, const Vec3& pos, const Quat& rot) {
    if (tpl) Engine::get().instantiate(*tpl, pos, rot);
}

void collisioncheck::cloneAtCoinPos(const std::shared_ptr<ObjectTemplate>& tpl) {
    if (coinpos) clone(tpl, coinpos->transform().position(), coinpos->transform().rotation());
}

PR_REGISTER(collisioncheck) {
    c.field("_particles", &collisioncheck::_particles)
        .field("particles1", &collisioncheck::particles1)
        .field("Car", &collisioncheck::Car)
        .field("pendulum", &collisioncheck::pendulum)
        .field("sheildsign", &collisioncheck::sheildsign)
        .field("coins100", &collisioncheck::coins100)
        .field("coin10", &collisioncheck::coin10)
        .field("coinpos", &collisioncheck::coinpos)
        .field("ischild", &collisioncheck::ischild)
        .field("sheildbar", &collisioncheck::sheildbar)
        .staticField("score", &collisioncheck::score)
        .staticField("issheild", &collisioncheck::issheild)
        .staticField("fall", &collisioncheck::fall)
        .staticField("inst_collisioncheck", &collisioncheck::inst_collisioncheck)
        .routine("fail_F", &collisioncheck::fail_F)
        .routine("sheild_off", &collisioncheck::sheild_off)
        .routine("enablemeshcol", &collisioncheck::enablemeshcol);
}

}  // namespace pr
