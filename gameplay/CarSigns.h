// Keeps a sign above every road vehicle saying by shape whether to strike it: a coin and a bright outline on a
// target ("finish"), a no-entry disc on a forbidden car ("fail"), a shield badge on a shield carrier ("sheild") and a
// "+100" glow on a bonus ("100coins"); and outlines the car that failed the run in red.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/render/DrawPose.h"
#include "engine/scene/ObjectTemplate.h"
#include "gameplay/CarSignSet.h"
#include "gameplay/CarSignsView.h"

namespace pr {

class Camera;
class Mesh;

class CarSigns : public Behaviour {
public:
    std::shared_ptr<ObjectTemplate> coinSign;
    std::shared_ptr<ObjectTemplate> noEntrySign;
    std::shared_ptr<ObjectTemplate> targetOutline;
    std::shared_ptr<ObjectTemplate> failOutline;
    std::shared_ptr<ObjectTemplate> failFlash;
    // Without one of these, that kind of vehicle is not tracked at all.
    std::shared_ptr<ObjectTemplate> shieldSign;
    std::shared_ptr<ObjectTemplate> bonusSign;
    // Signs turn to face this camera; without one they face along -x, down the road.
    Ref<SceneObject> camera;
    // Root objects on these layers with a sign's tag get signs: the lane cars and bonuses, the hazards, the shield
    // carriers.
    int carLayer = 10;
    int hazardLayer = 13;
    int shieldLayer = 14;
    // Height of a sign's centre above the car body's top, and its bob.
    float lift = 2.1f;
    float bob = 0.18f;
    float bobRate = 1.6f;
    // The shield badge rides higher, over the carrier's glass orb; the bonus glow sits on the bonus itself.
    float shieldLift = 3.1f;
    // Switches for looking at one kind of sign alone.
    bool showTargets = true;
    bool showForbidden = true;
    bool showShield = true;
    bool showBonus = true;

    void onFirstFrame() override;
    void onFrame() override;

    // Vehicles with signs right now.
    int tracked() const { return static_cast<int>(sets_.size()); }

private:
    void findNewCars();
    bool wanted(const SceneObject& o) const;
    bool onWatchedLayer(const SceneObject& o) const;
    void track(SceneObject& car);
    CarSignsView currentView();
    void follow(CarSignSet& set, const Quat& facing, double time, const CarSignsView& view, const SceneObject* failCar);
    void followFailCar();
    void flash();
    SceneObject* place(const std::shared_ptr<ObjectTemplate>& tpl);
    void layOutline(SceneObject& outline, const Vec3& half);
    static void dropSet(CarSignSet& set);

    std::vector<CarSignSet> sets_;
    // The cars in sets_, so a frame's look for new cars costs one probe per root.
    std::unordered_set<const Liveness*> known_;
    // Roots on the car and hazard layers not yet known, in root order, as of this roots version and these layers.
    std::vector<SceneObject*> candidates_;
    std::uint64_t candidatesVersion_ = 0;
    int candidatesCarLayer_ = -1;
    int candidatesHazardLayer_ = -1;
    int candidatesShieldLayer_ = -1;
    // The camera object last looked at and its first camera: components only come and die with their object.
    Ref<SceneObject> cameraLookedAt_;
    const Camera* cameraFound_ = nullptr;
    std::size_t cameraParts_ = 0;
    Ref<SceneObject> failMark_;
    Ref<SceneObject> failMarkCar_;
    Ref<DrawPose> failMarkPose_;
    Vec3 failHalf_;
    // Outline meshes by the outlined half-size, in thousandths.
    std::map<std::tuple<long, long, long>, std::shared_ptr<Mesh>> frames_;
    Connection onFail_;
    Connection onCrash_;
    bool flashed_ = false;
};

}  // namespace pr
