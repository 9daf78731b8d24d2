// A narrow screen keeps the camera's horizontal view by widening the vertical one, so nothing at the sides is cut;
// a tall one may instead frame a band of the world as large as the width allows.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/math/Quat.h"

namespace pr {

namespace {
// Share of the half height the band may take on each side of the middle: the middle third of the screen.
constexpr float kBandHalfHeight = 1.0f / 3.0f;
// Screen shapes this close (relative) are one shape.
constexpr float kSameShape = 1e-3f;
}  // namespace

float Camera::verticalFieldOfViewFor(float aspect) const {
    if (framesTallBand(aspect)) return tallFieldOfView > 0.0f ? tallFieldOfView : fieldOfView;
    if (!(fitAspect > 0.0f) || !(aspect > 0.0f) || aspect >= fitAspect) return fieldOfView;
    const float halfWidth = std::tan(fieldOfView * Quat::kDegToRad * 0.5f) * fitAspect;
    return 2.0f * std::atan(halfWidth / aspect) / Quat::kDegToRad;
}

bool Camera::framesTallBand(float aspect) const {
    return aspect > 0.0f && aspect < 1.0f && tallBandMax.x > tallBandMin.x && tallBandMax.y > tallBandMin.y &&
           tallBandMax.z > tallBandMin.z && tallBandFill > 0.0f && fieldOfView > 0.0f && fieldOfView < 180.0f &&
           tallFieldOfView >= 0.0f && tallFieldOfView < 180.0f;
}

CameraPose Camera::poseFor(const Transform& at, float aspect) const {
    CameraPose pose{at.position(), at.rotation(), verticalFieldOfViewFor(aspect)};
    if (!framesTallBand(aspect)) return pose;
    // The window and the engine may round one screen's shape apart; both take the same fit.
    if (std::abs(aspect - bandStepAspect_) > kSameShape * aspect || !(tallBandMin == bandStepMin_) ||
        !(tallBandMax == bandStepMax_) || tallBandFill != bandStepFill_ || pose.fieldOfViewY != bandStepFov_) {
        const Vec3 right = pose.rotation * Vec3{1, 0, 0}, up = pose.rotation * Vec3{0, 1, 0};
        const Vec3 forward = pose.rotation * Vec3{0, 0, 1};
        const float tanY = std::tan(pose.fieldOfViewY * Quat::kDegToRad * 0.5f), tanX = tanY * aspect;
        const Vec3 centre = (tallBandMin + tallBandMax) * 0.5f;
        // The centre sits on the view axis at DEPTH; each corner needs enough of it to stay inside the frame.
        float depth = 0.0f;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? tallBandMax.x : tallBandMin.x, (i & 2) ? tallBandMax.y : tallBandMin.y,
                              (i & 4) ? tallBandMax.z : tallBandMin.z};
            const Vec3 q = corner - centre;
            const float ahead = q.dot(forward);
            depth = std::max({depth, std::abs(q.dot(right)) / (tanX * tallBandFill) - ahead,
                              std::abs(q.dot(up)) / (tanY * kBandHalfHeight) - ahead, nearClip - ahead});
        }
        bandStep_ = centre - forward * depth - pose.eye;
        bandStepAspect_ = aspect;
        bandStepMin_ = tallBandMin;
        bandStepMax_ = tallBandMax;
        bandStepFill_ = tallBandFill;
        bandStepFov_ = pose.fieldOfViewY;
    }
    pose.eye = pose.eye + bandStep_;
    return pose;
}

}  // namespace pr
