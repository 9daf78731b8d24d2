// The swing is sampled once per run from the clip's own tracks, so predicting a sweep is a table look-up.
#include "gameplay/AutoplaySwing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/AnimationClip.h"

namespace pr {

namespace {
// Poses per clip: at play speeds a frame of swing moves the striker a few of them, never a box width.
constexpr std::size_t kSamples = 1024;

float axisOf(const Vec3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Climbs from the striker itself towards the root and takes the nearest animator that has a clip;
// one without a clip is passed over.
Animator* swingingAnimator(SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* a = o->getComponent<Animator>(); a && a->clip) return a;
    return nullptr;
}
}  // namespace

// The tables are emptied first, so after a false return there is no pose to look up and the
// look-ups below must not be called.
bool AutoplaySwing::bind(SceneObject& striker) {
    path_.clear();
    bounds_.clear();
    side_.clear();
    collider_ = striker.getComponent<Collider>();
    anim_ = swingingAnimator(&striker);
    OrientedBox now;
    if (!anim_ || !collider_ || !collider_->worldBox(now)) return false;
    const AnimationClip& clip = *anim_->clip;
    length_ = clip.length;
    const AnimationTrack* rotation = nullptr;
    const AnimationTrack* position = nullptr;
    for (const AnimationTrack& t : clip.tracks) {
        // Tracks with a path are skipped: the striker is taken to keep its place relative to the
        // animated object. If a property has two tracks, the later one wins.
        if (!t.path.empty()) continue;
        if (t.property == AnimationTrack::Property::Rotation) rotation = &t;
        if (t.property == AnimationTrack::Property::Position) position = &t;
    }

    // The striker's box in the swinging object's own frame, read from the pose it has now.
    const Transform& pt = anim_->transform();
    const Quat pivotInv = pt.rotation().inverse();
    // With the pivot at (0, 5, 0), unrotated, and the box centre at (0, 1, 0), this is (0, -4, 0).
    // A pose turned 90 degrees about z then puts the centre at (4, 5, 0).
    const Vec3 rel = pivotInv * (now.center - pt.position());
    const Quat relRot = pivotInv * collider_->transform().rotation();
    const Vec3 size = now.half * 2.0f;
    const SceneObject* above = anim_->object().parent();
    const Quat aboveRot = above ? above->transform().rotation() : Quat{};

    path_.reserve(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) {
        // Dividing by the full sample count leaves out the end of the clip, which the look-up
        // wraps round to sample 0.
        const double t = length_ * static_cast<double>(i) / kSamples;
        const Quat local = rotation ? Quat::euler(rotation->sample(t)) : pt.localRotation();
        const Vec3 localPos = position ? position->sample(t) : pt.localPosition();
        const Vec3 origin = above ? above->transform().transformPoint(localPos) : localPos;
        const Quat rot = aboveRot * local;
        path_.push_back(OrientedBox::make(origin + rot * rel, rot * relRot, size));
    }
    // The axis the striker travels furthest along is the one across the road.
    Vec3 lo = path_.front().center, hi = lo;
    for (const OrientedBox& b : path_) {
        lo = {std::min(lo.x, b.center.x), std::min(lo.y, b.center.y), std::min(lo.z, b.center.z)};
        hi = {std::max(hi.x, b.center.x), std::max(hi.y, b.center.y), std::max(hi.z, b.center.z)};
    }
    const int axis = (hi.x - lo.x) > (hi.z - lo.z) ? 0 : 2;
    const float middle = (axisOf(lo, axis) + axisOf(hi, axis)) * 0.5f;
    // The floor keeps the division below from being by zero when the striker does not move.
    // Centres from -3 to 5 give middle 1 and reach 4, so a centre at 4.4 has side 0.85.
    const float reach = std::max((axisOf(hi, axis) - axisOf(lo, axis)) * 0.5f, 1e-3f);
    side_.reserve(kSamples);
    bounds_.reserve(kSamples);
    // Starts from a real box, since a default one could stretch the reach to places the striker
    // never goes.
    reach_ = path_.front().bounds();
    for (const OrientedBox& b : path_) {
        side_.push_back((axisOf(b.center, axis) - middle) / reach);
        bounds_.push_back(b.bounds());
        const Aabb& a = bounds_.back();
        reach_.min = {std::min(reach_.min.x, a.min.x), std::min(reach_.min.y, a.min.y),
                      std::min(reach_.min.z, a.min.z)};
        reach_.max = {std::max(reach_.max.x, a.max.x), std::max(reach_.max.y, a.max.y),
                      std::max(reach_.max.z, a.max.z)};
    }
    return true;
}

// Takes times before zero or past the end, but needs a clip length above zero. Rounding to the
// nearest sample can give 1024, hence the last modulo: with length 2, time 1.9995 becomes slot 0.
std::size_t AutoplaySwing::slot(double t) const {
    double w = std::fmod(t, length_);
    if (w < 0.0) w += length_;
    const auto i = static_cast<std::size_t>(w / length_ * kSamples + 0.5);
    return i % kSamples;
}

const OrientedBox& AutoplaySwing::boxAt(double t) const {
    return path_[slot(t)];
}

const Aabb& AutoplaySwing::boundsAt(double t) const {
    return bounds_[slot(t)];
}

double AutoplaySwing::sideAt(double t) const {
    return side_[slot(t)];
}

}  // namespace pr
