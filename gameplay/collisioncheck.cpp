// The pendulum's contact handler: run start, bar drain, the contact steps by tag and their timed follow-ups.
#include "gameplay/collisioncheck.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ShowObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/PlayTimings.h"
#include "gameplay/ui.h"
#include "state/CoinBalance.h"
#include "state/RunState.h"

namespace pr {

namespace {

// The bar only shows the shield time; sheild_off is what ends the shield. At this rate a fill of
// 1.0 reaches zero after 6.25 s of game time.
constexpr float kShieldDrainPerSecond = 0.16f;
constexpr double kFailDelay = 2.5;
// Hit effects appear a little along x from the struck object.
const Vec3 kStrikeOffset{1.3f, 0.0f, 0.0f};

void setMeshCollider(SceneObject& obj, bool on) {
    if (auto* mc = obj.getComponent<MeshCollider>()) mc->setEnabled(on);
}

// Coins go to the run's score and to the stored balance.
void earn(int amount) {
    // Both books are updated at each strike, not at the end of the run, so coins earned before a
    // crash have already been added to the balance.
    RunState::current().addScore(amount);
    CoinBalance::add(Engine::get().store(), amount);
}

}  // namespace

// The cast gives null while the slot is empty or holds another Behaviour type. The slot is filled
// in onFirstFrame, so callers such as parenhide must check the result.
collisioncheck* collisioncheck::instance() {
    return dynamic_cast<collisioncheck*>(RunState::current().contacts.get());
}

// Clears the values the last run left in RunState and enters this object as the contact handler.
// The menu's choices, envnumber and pendulu_no, stay untouched because gamecontrol and ui read
// them for this run.
void collisioncheck::onFirstFrame() {
    RunState& run = RunState::current();
    run.score = 0;
    run.carpass = 0;
    run.contacts = this;
    run.fall = false;
    // A shield left on by an earlier run must not carry into this one.
    run.issheild = false;
    run.failCause = FailCause::none;
    run.failCar = nullptr;
}

void collisioncheck::onFrame() {
    if (!RunState::current().issheild || !sheildbar) return;
    sheildbar->setFill(sheildbar->fill() +
                       static_cast<float>(Engine::get().time().deltaTime()) * -kShieldDrainPerSecond);
}

// The tag is read at the moment of contact, so the same lane car can score or fail depending on
// what chngettag last wrote to it. Follow-ups that need a delay run as routines.
void collisioncheck::onContactBegin(Collider& other) {
    SceneObject& o = other.object();
    // Position and rotation are copied before any branch runs, because the shield branch still
    // uses strikePos after it has asked for the struck object to be destroyed.
    const Vec3 strikePos = o.transform().position() + kStrikeOffset;
    const Quat strikeRot = o.transform().rotation();

    // Whatever was struck, the crash is heard; no HUD means no sound.
    if (ui* hud = ui::instance(); hud && hud->audio_source) hud->audio_source->playOneShot(hud->crash, 1.0f);
    RunState& run = RunState::current();

    if (o.tag == "finish") {
        earn(10);
        // Sent after earn, so a listener finds the 10 coins already booked.
        run.struck.emit(StrikeKind::target, 10, strikePos);
        cloneAtCoinPos(coin10);
        clone(particles1, strikePos, strikeRot);
        setMeshCollider(o, false);
        // parenhide polls this flag every frame and keeps its trigger box off while it is true;
        // enablemeshcol clears it.
        ischild = true;
        startRoutine("enablemeshcol");
        debugLog("colidewith finish");
        run.targetStruck.emit();
    }
    if (o.tag == "sheild") {
        if (sheildbar) sheildbar->object().setActive(true);
        clone(particles1, strikePos, strikeRot);
        Engine::get().destroy(&o);
        // From here on a "fail" contact pays coins instead of ending the run, and failcar removes
        // itself when struck.
        run.issheild = true;
        show(sheildsign, true);
        startRoutine("sheild_off");
        run.struck.emit(StrikeKind::shieldPickup, 0, strikePos);
    }
    if (o.tag == "fail") {
        debugLog("colidewith fail");
        if (!run.issheild) {
            // The first cause wins. exitcardetect makes the same check before it writes
            // targetsPassed, so neither overwrites the other, and failCar stays the car that
            // belongs to the recorded cause.
            if (run.failCause == FailCause::none) {
                run.failCause = FailCause::forbiddenHit;
                run.failCar = &o;
            }
            clone(particles1, strikePos, strikeRot);
            show(pendulum, true);
            if (auto* mr = object().getComponent<MeshRenderer>()) mr->setEnabled(false);
            if (auto* anim = Car ? Car->getComponent<Animator>() : nullptr) anim->setEnabled(true);
            // The panel waits 2.5 s, which leaves the crash animation on screen first.
            startRoutine("fail_F", kFailDelay);
            run.struck.emit(StrikeKind::crash, 0, strikePos);
        } else {
            // Under the shield the hit pays 50 and leaves failCause alone. The car itself is not
            // removed here: failcar does that in its own contact handler.
            clone(_particles, strikePos, strikeRot);
            earn(50);
            run.struck.emit(StrikeKind::shieldedHit, 50, strikePos);
        }
    }
    if (o.tag == "100coins") {
        cloneAtCoinPos(coins100);
        clone(particles1, strikePos, strikeRot);
        earn(100);
        run.struck.emit(StrikeKind::bonus, 100, strikePos);
    }
}

// Several crashes within the delay each start this routine, but ui::fail_F returns early once the
// run has failed, so the panel and its ad step come up once.
Routine collisioncheck::fail_F(float duration) {
    co_await waitSeconds(duration);
    RunState::current().fall = false;
    if (ui* hud = ui::instance()) hud->fail_F();
}

// Ends the shield by time alone, whatever the bar's fill. The sign, the bar and the flag change
// together after the wait, so the display matches the rule.
Routine collisioncheck::sheild_off() {
    co_await waitSeconds(PlayTimings::kShieldSeconds);
    show(sheildsign, false);
    if (sheildbar) sheildbar->object().setActive(false);
    RunState::current().issheild = false;
}

// Closes the short window after a target strike: with ischild false, parenhide switches its box
// back on in its next frame. The mesh collider enabled here is the one on this handler's own
// object.
Routine collisioncheck::enablemeshcol() {
    co_await waitSeconds(PlayTimings::kColliderBackDelay);
    setMeshCollider(object(), true);
    ischild = false;
}

void collisioncheck::clone(const std::shared_ptr<ObjectTemplate>& tpl, const Vec3& pos, const Quat& rot) {
    if (tpl) Engine::get().instantiate(*tpl, pos, rot);
}

// Without a coinpos only the effect is lost; the coins are booked separately by earn.
void collisioncheck::cloneAtCoinPos(const std::shared_ptr<ObjectTemplate>& tpl) {
    if (coinpos) clone(tpl, coinpos->transform().position(), coinpos->transform().rotation());
}

// startRoutine finds routines by these strings, so a renamed entry must be changed at its call as
// well. The static fields look up the current RunState on each access instead of holding on to
// one.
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
        .staticField("score", []() -> int& { return RunState::current().score; })
        .staticField("issheild", []() -> bool& { return RunState::current().issheild; })
        .staticField("fall", []() -> bool& { return RunState::current().fall; })
        .staticField("inst_collisioncheck", []() -> Ref<Behaviour>& { return RunState::current().contacts; })
        .routine("fail_F", &collisioncheck::fail_F)
        .routine("sheild_off", &collisioncheck::sheild_off)
        .routine("enablemeshcol", &collisioncheck::enablemeshcol);
}

}  // namespace pr
