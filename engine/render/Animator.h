// Plays a looping clip on its object and the children the clip's tracks name; disabling it holds the pose.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/AnimationClip.h"

namespace pr {

class SceneObject;

class Animator : public Component {
public:
    Animator() { wantsEngineFrame_ = true; }

    std::shared_ptr<AnimationClip> clip;
    // Clip seconds per game second; negative plays backwards, 0 holds once a new clip or time is posed.
    float speed = 1.0f;

    // Seconds into the clip, 0 .. length.
    double time() const { return time_; }
    // Wrapped into the clip; the pose follows on the animator's next frame, even while the speed is 0.
    void setTime(double t);
    // The time as a fraction of the clip's length, 0 .. 1; 0 without a clip.
    double normalizedTime() const;

protected:
    void onEngineFrame(double dt) override;

private:
    double wrap(double t) const;
    void bindClip();
    SceneObject* resolve(const std::string& path) const;
    void writePose();

    double time_ = 0.0;
    // The clip the targets were found for; a change of clip finds them again.
    std::shared_ptr<AnimationClip> bound_;
    std::vector<Ref<SceneObject>> targets_;
    // The pose must be written on the next frame even if the time does not move.
    bool poseDue_ = true;
};

}  // namespace pr
