// What the autoplay bot knows of the swing: where the striking object is at any time of the swing's clip.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/physics/OrientedBox.h"
#include "engine/render/Animator.h"

namespace pr {

class Collider;
class SceneObject;

class AutoplaySwing {
public:
    // Finds the animator that swings STRIKER (on it or above it) and tabulates the striker's path over the clip;
    // false when nothing with a clip swings it.
    bool bind(SceneObject& striker);
    bool bound() const { return anim_ && collider_ && !path_.empty(); }

    Animator* animator() const { return anim_.get(); }
    double length() const { return length_; }
    // The striker's world box when the animator stands at clip time T (the nearest tabulated pose).
    const OrientedBox& boxAt(double t) const;
    // The bounds of that box, for a quick test before the exact one.
    const Aabb& boundsAt(double t) const;
    // Where across the swing the striker is at clip time T: -1 and 1 at the two ends, 0 in the middle.
    double sideAt(double t) const;
    // Everything the striker passes through over the whole clip.
    const Aabb& reach() const { return reach_; }

private:
    std::size_t slot(double t) const;

    Ref<Animator> anim_;
    Ref<Collider> collider_;
    double length_ = 1.0;
    // Striker boxes at even steps of clip time, and how far across the swing each one is.
    std::vector<OrientedBox> path_;
    std::vector<Aabb> bounds_;
    std::vector<float> side_;
    Aabb reach_;
};

}  // namespace pr
