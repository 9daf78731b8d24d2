// The lane movers' shared drive, speed-up and restart steps; the twins supply the strike and the copy.
#include "gameplay/LaneMover.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "gameplay/PlayTimings.h"

namespace pr {

namespace {
// Game difficulty climbs in steps: after three periods, 60 seconds, a car drives 6 units faster
// than it began.
constexpr double kSpeedUpPeriod = 20.0;
constexpr float kSpeedUpStep = 2.0f;
constexpr double kRestartDelay = 1.0;
constexpr float kPushForce = 5000.0f;
}  // namespace

void LaneMover::onFirstFrame() {
    // The twins' hook runs before the body is looked up and before the speed-up timer starts.
    beforeStart();
    rb = object().getComponent<Rigidbody>();
    if (!rb) debugLog(className(), " on '", object().path(), "' has no Rigidbody; it will not drive");
    // The first step comes after a full period, not at once. The method is found by its registered
    // name.
    invokeRepeating("spedchange", kSpeedUpPeriod, kSpeedUpPeriod);
}

// The whole velocity is replaced each frame, so a changed sped takes effect on the next one, and
// sideways or vertical motion, such as a push gives, does not build up across frames.
void LaneMover::onFrame() {
    if (rb) rb->velocity = {-sped, 0.0f, 0.0f};
}

void LaneMover::onContactBegin(Collider& other) {
    const std::string& tag = other.object().tag;
    if (tag == "Enemy") strike();
    // This restart goes to newpos1 and leaves the mesh collider as it is, unlike the one
    // scheduleRestart books.
    if (tag == "fpoint") invoke("trafficcontrol1", kRestartDelay);
}

void LaneMover::spedchange() {
    sped += kSpeedUpStep;
}

// The car is moved first and the routine started after, so the collider comes back on at the
// restart point. Without newpos neither step happens and the collider keeps its state.
void LaneMover::trafficcontrol() {
    if (!newpos) {
        debugLog(className(), " on '", object().path(), "' has no restart point newpos");
        return;
    }
    reposition(*newpos);
    startRoutine("enablebox");
}

void LaneMover::trafficcontrol1() {
    if (!newpos1) {
        debugLog(className(), " on '", object().path(), "' has no restart point newpos1");
        return;
    }
    reposition(*newpos1);
}

Routine LaneMover::enablebox() {
    co_await waitSeconds(PlayTimings::kColliderBackDelay);
    setMeshCollider(true);
}

void LaneMover::setMeshCollider(bool on) {
    auto* mesh = object().getComponent<MeshCollider>();
    if (!mesh) {
        debugLog(className(), " on '", object().path(), "' has no MeshCollider to switch");
        return;
    }
    mesh->setEnabled(on);
}

// The sign of direction picks the side and its size scales the force: -0.5 gives 2500 against the
// right axis.
void LaneMover::push(float direction) {
    // A continuous force for the next physics step, sideways along the car's own right axis.
    if (rb) rb->addForce(transform().right() * (kPushForce * direction));
}

// The collider follows later still: this delay, then kColliderBackDelay inside enablebox.
void LaneMover::scheduleRestart() {
    invoke("trafficcontrol", kRestartDelay);
}

// The timers and startRoutine look methods up by these strings, so a rename must change both
// places.
PR_REGISTER(LaneMover) {
    c.field("newpos", &LaneMover::newpos)
        .field("newpos1", &LaneMover::newpos1)
        .field("rb", &LaneMover::rb)
        .field("sped", &LaneMover::sped)
        .op("spedchange", &LaneMover::spedchange)
        .op("trafficcontrol", &LaneMover::trafficcontrol)
        .op("trafficcontrol1", &LaneMover::trafficcontrol1)
        .routine("enablebox", &LaneMover::enablebox);
}

}  // namespace pr
