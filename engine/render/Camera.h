// The eye the scene is drawn from: the object's position, looking along its forward axis.
#pragma once

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/CameraPose.h"

namespace pr {

class Transform;

class Camera : public Component {
public:
    // Vertical, in degrees, on screens at least as wide as fitAspect.
    float fieldOfView = 60.0f;
    // Width / height the view is framed for; on narrower screens the view widens vertically so that it keeps the
    // side-to-side view it has at this aspect. 0 keeps the vertical field of view on every screen.
    float fitAspect = 0.0f;
    // A world box framed on screens taller than wide: the camera keeps its turn, takes tallFieldOfView (vertical,
    // degrees; 0: fieldOfView) and steps along its forward axis until the box fills tallBandFill of the width (or
    // the middle third of the height), centred. A box without depth on every axis (tallBandMax not above
    // tallBandMin) leaves tall screens to fitAspect.
    Vec3 tallBandMin, tallBandMax;
    float tallBandFill = 0.94f;
    float tallFieldOfView = 0.0f;
    float nearClip = 0.3f;
    float farClip = 600.0f;
    // Filled in where no skybox is set.
    Color background{0.2f, 0.25f, 0.3f, 1.0f};

    // The vertical field of view in degrees on a screen of ASPECT (width / height): fieldOfView itself unless the
    // screen is narrower than fitAspect.
    float verticalFieldOfViewFor(float aspect) const;
    // Where the camera on the object at AT draws from on a screen of ASPECT: AT itself unless a tall band is framed.
    // Drawing only; the object's transform is not changed.
    CameraPose poseFor(const Transform& at, float aspect) const;
    bool framesTallBand(float aspect) const;

private:
    // The framed eye's step from the object, found when the screen's shape or the band changes, so a moved object
    // (a shake) carries the framed eye along.
    mutable Vec3 bandStep_;
    mutable float bandStepAspect_ = 0.0f;
    mutable Vec3 bandStepMin_, bandStepMax_;
    mutable float bandStepFill_ = 0.0f, bandStepFov_ = 0.0f;
};

}  // namespace pr
