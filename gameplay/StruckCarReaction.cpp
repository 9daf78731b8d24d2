// The car is found once, at the strike; each frame only its jolt's pose is written, and the pose is cleared and
// switched off at the end so a car that drives on (or comes back round its lane) carries nothing of it.
#include "gameplay/StruckCarReaction.h"

#include <algorithm>
#include <cmath>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "state/RunState.h"

namespace pr {

namespace {
constexpr float kPi = 3.14159265f;
// Jolts at once: a few cars may be struck in one swing; more than this reuses the oldest.
constexpr std::size_t kJolts = 4;
}  // namespace

void StruckCarReaction::onCreate() {
    jolts_.assign(kJolts, {});
    RunState& run = RunState::current();
    onStruck_ = run.struck.connect([this](StrikeKind kind, int, Vec3 where) { onStruck(kind, where); });
    // The fail panel may stop time: no car may hang frozen in mid-roll behind it.
    onFailed_ = run.runFailed.connect([this] { endAll(); });
}

void StruckCarReaction::onStruck(StrikeKind kind, const Vec3& where) {
    if (kind != StrikeKind::target && kind != StrikeKind::shieldedHit && kind != StrikeKind::crash) return;
    SceneObject* car = carNear(where);
    if (!car) return;
    // The same car struck again starts over; else a free slot, else the oldest.
    Jolt* slot = nullptr;
    for (Jolt& j : jolts_)
        if (j.car.get() == car) slot = &j;
    for (Jolt& j : jolts_)
        if (!slot && j.age < 0.0f) slot = &j;
    if (!slot) {
        slot = &jolts_[0];
        for (Jolt& j : jolts_)
            if (j.age > slot->age) slot = &j;
        end(*slot);
    }
    if (slot->car.get() != car) {
        slot->car = car;
        slot->pose = car->getComponent<DrawPose>();
        if (!slot->pose) slot->pose = car->addComponent<DrawPose>();
    }
    // Every other jolt rolls the other way.
    slot->roll = (started_++ % 2 == 0) ? 1.0f : -1.0f;
    slot->age = 0.0f;
    slot->pose->setEnabled(true);
    pose(*slot);
    jolting = 0;
    for (const Jolt& j : jolts_) jolting += j.age >= 0.0f;
}

SceneObject* StruckCarReaction::carNear(const Vec3& where) const {
    World& world = Engine::get().world();
    SceneObject* best = nullptr;
    float bestDistance = reach;
    for (std::size_t r = 0; r < world.rootCount(); ++r) {
        SceneObject& o = *world.root(r);
        if ((o.layer() != carLayer && o.layer() != hazardLayer) || !o.activeInHierarchy()) continue;
        const float d = (o.transform().position() - where).length();
        if (d <= bestDistance) {
            bestDistance = d;
            best = &o;
        }
    }
    return best;
}

void StruckCarReaction::onFrame() {
    const float dt = static_cast<float>(Engine::get().time().deltaTime());
    int now = 0;
    for (Jolt& j : jolts_) {
        if (j.age < 0.0f) continue;
        j.age += dt;
        if (!j.car || !j.pose || j.age >= seconds) {
            end(j);
            continue;
        }
        pose(j);
        ++now;
    }
    jolting = now;
}

void StruckCarReaction::pose(Jolt& j) const {
    DrawPose& p = *j.pose;
    const float t = seconds > 0.0f ? std::min(j.age / seconds, 1.0f) : 1.0f;
    const float arc = std::sin(kPi * t);
    const float ease = t * t * (3.0f - 2.0f * t);
    // Cars drive along -x: knocked back is +x; the roll is about the road's direction and comes round whole.
    p.offset = {knock * arc, hop * arc, 0.0f};
    p.turn = Quat::axisAngle({1, 0, 0}, 360.0f * ease * j.roll);
    const float light = (1.0f - t) * (1.0f - t);
    p.glow = {flash.r * light, flash.g * light, flash.b * light, 1.0f};
}

void StruckCarReaction::end(Jolt& j) {
    if (DrawPose* p = j.pose.get()) {
        p->clear();
        p->setEnabled(false);
    }
    j.age = -1.0f;
}

void StruckCarReaction::endAll() {
    for (Jolt& j : jolts_) end(j);
    jolting = 0;
}

void StruckCarReaction::onDestroy() {
    endAll();
}

PR_REGISTER(StruckCarReaction) {
    c.field("carLayer", &StruckCarReaction::carLayer)
        .field("hazardLayer", &StruckCarReaction::hazardLayer)
        .field("reach", &StruckCarReaction::reach)
        .field("seconds", &StruckCarReaction::seconds)
        .field("hop", &StruckCarReaction::hop)
        .field("knock", &StruckCarReaction::knock)
        .field("flash", &StruckCarReaction::flash)
        .field("jolting", &StruckCarReaction::jolting);
}

}  // namespace pr
