// The sign keeper: finds road vehicles as they appear, keeps their signs in step with their tags, drops them after.
#include "gameplay/CarSigns.h"

#include <algorithm>
#include <cmath>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPose.h"
#include "engine/render/MeshRenderer.h"
#include "engine/shared/MeshShapes.h"
#include "state/RunState.h"

namespace pr {

namespace {

// The outline sits this far outside the body, in bars this thick.
constexpr float kOutlineGap = 0.07f;
constexpr float kOutlineBar = 0.1f;
constexpr float kTwoPi = 6.2831853f;
// A quarter turn about y looks along -x, down the road at the oncoming cars, when there is no camera.
const Quat kDefaultFacing = Quat::euler(0.0f, 90.0f, 0.0f);
// The view is taken this much wider than the camera's, so a screen of another shape never cuts a sign short.
constexpr float kViewMargin = 1.25f;
// Room around a car's signs beyond its body, lift and bob: the sign discs and the outline's gap.
constexpr float kSignReach = 1.5f;

void setShown(const Ref<SceneObject>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// Only the set's own record is read while nothing changes; the signs are this keeper's alone to switch.
void setShown(const Ref<SceneObject>& o, bool& shownNow, bool on) {
    if (shownNow == on) return;
    shownNow = on;
    setShown(o, on);
}

// A struck car has its collider switched off until it is back on the road: its coin is taken.
// Components are only ever added, and die with their car, so the first mesh collider found stays the one.
bool struck(CarSignSet& set, const SceneObject& car) {
    if (!set.mesh && set.meshLookedAt != car.componentCount()) {
        set.mesh = car.getComponent<MeshCollider>();
        set.meshLookedAt = car.componentCount();
    }
    return set.mesh && !set.mesh->enabled();
}

}  // namespace

void CarSigns::onFirstFrame() {
    // The flash comes at the impact: the failing strike, or the fail itself when nothing was struck (the last pass).
    onCrash_ = RunState::current().struck.connect([this](StrikeKind kind, int, Vec3) {
        if (kind == StrikeKind::crash) flash();
    });
    onFail_ = RunState::current().runFailed.connect([this] {
        if (!flashed_) flash();
    });
    findNewCars();
}

void CarSigns::onFrame() {
    findNewCars();
    // The fail mark first: the failing car's own outline gives way to it in the same frame.
    followFailCar();
    const Quat facing = camera ? camera->transform().rotation() : kDefaultFacing;
    const double time = Engine::get().time().time();
    const CarSignsView view = currentView();
    const SceneObject* failCar = failMarkCar_.get();
    // Gone cars drop out in one pass, the others keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        if (!sets_[i].car) {
            dropSet(sets_[i]);
            known_.erase(sets_[i].carLife);
            continue;
        }
        follow(sets_[i], facing, time, view, failCar);
        if (kept != i) sets_[kept] = std::move(sets_[i]);
        ++kept;
    }
    sets_.resize(kept);
}

void CarSigns::findNewCars() {
    World& world = Engine::get().world();
    // The roots are walked again only when they or their layers changed; a tag may change any frame.
    if (candidatesCarLayer_ != carLayer || candidatesHazardLayer_ != hazardLayer ||
        candidatesShieldLayer_ != shieldLayer || candidatesVersion_ != world.rootsVersion()) {
        candidates_.clear();
        for (std::size_t r = 0; r < world.rootCount(); ++r) {
            SceneObject& o = *world.root(r);
            if (!onWatchedLayer(o)) continue;
            if (!known_.contains(o.lifeToken().get())) candidates_.push_back(&o);
        }
        candidatesVersion_ = world.rootsVersion();
        candidatesCarLayer_ = carLayer;
        candidatesHazardLayer_ = hazardLayer;
        candidatesShieldLayer_ = shieldLayer;
    }
    for (SceneObject* o : candidates_) {
        if (!wanted(*o)) continue;
        if (!known_.contains(o->lifeToken().get())) track(*o);
    }
}

bool CarSigns::onWatchedLayer(const SceneObject& o) const {
    return o.layer() == carLayer || o.layer() == hazardLayer || o.layer() == shieldLayer;
}

bool CarSigns::wanted(const SceneObject& o) const {
    return o.tag == "finish" || o.tag == "fail" || (shieldSign && o.tag == "sheild") ||
           (bonusSign && o.tag == "100coins");
}

void CarSigns::track(SceneObject& car) {
    CarSignSet set;
    set.car = &car;
    set.carLife = car.lifeToken().get();
    known_.insert(set.carLife);
    set.half = car.transform().lossyScale() * 0.5f;
    set.halfLength = set.half.length();
    set.phase = static_cast<float>(sets_.size()) * 1.7f;
    set.coin = place(coinSign);
    set.noEntry = place(noEntrySign);
    set.outline = place(targetOutline);
    if (set.outline) layOutline(*set.outline, set.half);
    sets_.push_back(set);
}

CarSignsView CarSigns::currentView() {
    CarSignsView view;
    // Looked up again only for another camera object, or while it has no camera and its components changed.
    SceneObject* camObject = camera.get();
    if (!camObject) {
        cameraLookedAt_ = nullptr;
        cameraFound_ = nullptr;
        return view;
    }
    if (cameraLookedAt_.get() != camObject || (!cameraFound_ && camObject->componentCount() != cameraParts_)) {
        cameraLookedAt_ = camObject;
        cameraFound_ = camObject->getComponent<Camera>();
        cameraParts_ = camObject->componentCount();
    }
    const Camera* cam = cameraFound_;
    if (!cam) return view;
    const Engine& eng = Engine::get();
    const float aspect = static_cast<float>(eng.screenWidth()) / static_cast<float>(eng.screenHeight());
    const CameraPose pose = cam->poseFor(camera->transform(), aspect);
    const Quat q = pose.rotation;
    view.any = true;
    view.eye = pose.eye;
    view.right = q * Vec3{1, 0, 0};
    view.up = q * Vec3{0, 1, 0};
    view.ahead = q * Vec3{0, 0, 1};
    view.tanY = std::tan(pose.fieldOfViewY * Quat::kDegToRad * 0.5f) * kViewMargin;
    view.tanX = view.tanY * aspect;
    view.farClip = cam->farClip;
    return view;
}

void CarSigns::follow(CarSignSet& set, const Quat& facing, double time, const CarSignsView& view,
                      const SceneObject* failCar) {
    SceneObject& car = *set.car;
    const Vec3 at = car.transform().position();
    // A car out of sight keeps its signs hidden and unmoved, however its tag changes meanwhile.
    const float reach = set.halfLength + std::max(lift, shieldLift) + bob + kSignReach;
    const bool shown = car.activeInHierarchy() && view.sees(at, reach) && !struck(set, car);
    if (!shown && !set.coinOn && !set.noEntryOn && !set.outlineOn && !set.shieldOn && !set.bonusOn) return;
    const bool target = shown && car.tag == "finish";
    const bool forbidden = shown && car.tag == "fail";
    const bool shield = shown && showShield && shieldSign && car.tag == "sheild";
    const bool bonus = shown && showBonus && bonusSign && car.tag == "100coins";
    const bool failed = failCar == &car;
    setShown(set.coin, set.coinOn, target && showTargets);
    setShown(set.noEntry, set.noEntryOn, forbidden && showForbidden);
    setShown(set.outline, set.outlineOn, target && showTargets && !failed);
    if (shield && !set.shield) set.shield = place(shieldSign);
    if (bonus && !set.bonus) set.bonus = place(bonusSign);
    setShown(set.shield, set.shieldOn, shield);
    setShown(set.bonus, set.bonusOn, bonus);

    const float wave = bob * std::sin(static_cast<float>(time) * bobRate * kTwoPi + set.phase);
    const Vec3 above = at + Vec3{0.0f, set.half.y + lift + wave, 0.0f};
    if (target && set.coin) set.coin->transform().setPositionAndRotation(above, facing);
    if (forbidden && set.noEntry) set.noEntry->transform().setPositionAndRotation(above, facing);
    if (target && set.outline) set.outline->transform().setPositionAndRotation(at, car.transform().rotation());
    if (shield && set.shield)
        set.shield->transform().setPositionAndRotation(at + Vec3{0.0f, set.half.y + shieldLift + wave, 0.0f}, facing);
    // The glow stays round the bonus; its own template lifts the "+100" above it.
    if (bonus && set.bonus) set.bonus->transform().setPositionAndRotation(at, facing);
}

void CarSigns::followFailCar() {
    const Ref<SceneObject>& car = RunState::current().failCar;
    if (!car) {
        setShown(failMark_, false);
        failMarkCar_ = nullptr;
        return;
    }
    if (!failMark_) failMark_ = place(failOutline);
    if (!failMark_) return;
    if (failMarkCar_.get() != car.get()) {
        failMarkCar_ = car;
        failHalf_ = car->transform().lossyScale() * 0.5f;
        layOutline(*failMark_, failHalf_);
    }
    setShown(failMark_, car->activeInHierarchy());
    failMark_->transform().setPositionAndRotation(car->transform().position(), car->transform().rotation());
    // The mark is drawn where the car is drawn, through any jolt of its body.
    const DrawPose* jolt = car->getComponent<DrawPose>();
    if (!jolt && !failMarkPose_) return;
    if (!failMarkPose_) failMarkPose_ = failMark_->addComponent<DrawPose>();
    const bool on = jolt && jolt->enabled();
    failMarkPose_->offset = on ? jolt->offset : Vec3{};
    failMarkPose_->turn = on ? jolt->turn : Quat{};
    if (failMarkPose_->enabled() != on) failMarkPose_->setEnabled(on);
}

void CarSigns::flash() {
    flashed_ = true;
    if (failFlash) Engine::get().instantiate(*failFlash, Vec3{}, Quat{});
}

SceneObject* CarSigns::place(const std::shared_ptr<ObjectTemplate>& tpl) {
    if (!tpl) return nullptr;
    SceneObject* o = Engine::get().instantiate(*tpl, Vec3{}, Quat{});
    if (o) o->setActive(false);
    return o;
}

void CarSigns::layOutline(SceneObject& outline, const Vec3& half) {
    // One mesh of twelve bars along the body's edges, shared by every car of the same size.
    auto* renderer = outline.getComponent<MeshRenderer>();
    if (!renderer) {
        debugLog("CarSigns: an outline has no mesh renderer");
        return;
    }
    const Vec3 h = half + Vec3{kOutlineGap, kOutlineGap, kOutlineGap};
    const auto key =
        std::make_tuple(std::lround(h.x * 1000.0f), std::lround(h.y * 1000.0f), std::lround(h.z * 1000.0f));
    std::shared_ptr<Mesh>& mesh = frames_[key];
    if (!mesh) mesh = MeshShapes::boxFrame(h, kOutlineBar);
    renderer->mesh = mesh;
}

void CarSigns::dropSet(CarSignSet& set) {
    for (const Ref<SceneObject>* o : {&set.coin, &set.noEntry, &set.outline, &set.shield, &set.bonus})
        if (*o) Engine::get().destroy(o->get());
}

PR_REGISTER(CarSigns) {
    c.field("coinSign", &CarSigns::coinSign)
        .field("noEntrySign", &CarSigns::noEntrySign)
        .field("targetOutline", &CarSigns::targetOutline)
        .field("failOutline", &CarSigns::failOutline)
        .field("failFlash", &CarSigns::failFlash)
        .field("shieldSign", &CarSigns::shieldSign)
        .field("bonusSign", &CarSigns::bonusSign)
        .field("camera", &CarSigns::camera)
        .field("carLayer", &CarSigns::carLayer)
        .field("hazardLayer", &CarSigns::hazardLayer)
        .field("shieldLayer", &CarSigns::shieldLayer)
        .field("lift", &CarSigns::lift)
        .field("bob", &CarSigns::bob)
        .field("bobRate", &CarSigns::bobRate)
        .field("shieldLift", &CarSigns::shieldLift)
        .field("showTargets", &CarSigns::showTargets)
        .field("showForbidden", &CarSigns::showForbidden)
        .field("showShield", &CarSigns::showShield)
        .field("showBonus", &CarSigns::showBonus)
        .readOnly("tracked", &CarSigns::tracked);
}

}  // namespace pr
