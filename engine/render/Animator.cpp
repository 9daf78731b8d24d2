// The animator only writes when its time moves, so a paused or stopped animator leaves the pose to others.
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

double Animator::wrap(double t) const {
    if (!std::isfinite(t)) return 0.0;
    if (!clip) return std::max(t, 0.0);
    double w = std::fmod(t, clip->length);
    if (w < 0.0) w += clip->length;
    // fmod of a tiny negative can round up to the length itself.
    return w >= clip->length ? 0.0 : w;
}

void Animator::setTime(double t) {
    time_ = wrap(t);
    poseDue_ = true;
}

double Animator::normalizedTime() const {
    return clip ? time_ / clip->length : 0.0;
}

SceneObject* Animator::resolve(const std::string& path) const {
    SceneObject* o = &object();
    std::size_t start = 0;
    while (o && start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        o = o->findChild(path.substr(start, slash - start));
        start = slash + 1;
    }
    return o;
}

void Animator::bindClip() {
    bound_ = clip;
    targets_.clear();
    time_ = wrap(time_);
    poseDue_ = true;
    if (!clip) return;
    for (const AnimationTrack& t : clip->tracks) {
        SceneObject* target = resolve(t.path);
        if (!target)
            Log::line("Animator on '" + object().path() + "': clip '" + clip->name + "' animates '" + t.path +
                      "', which is not below it");
        targets_.emplace_back(target);
    }
}

void Animator::writePose() {
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        const AnimationTrack& track = clip->tracks[i];
        // A child that is missing now may be added later; only the first miss is logged.
        if (!targets_[i]) targets_[i] = resolve(track.path);
        SceneObject* target = targets_[i].get();
        if (!target) continue;
        Vec3 v = track.sample(time_);
        switch (track.property) {
            case AnimationTrack::Property::Position:
                target->transform().setLocalPosition(v);
                break;
            case AnimationTrack::Property::Rotation:
                target->transform().setLocalEuler(v);
                break;
            case AnimationTrack::Property::Scale:
                target->transform().setLocalScale(v);
                break;
        }
    }
}

void Animator::onEngineFrame(double dt) {
    // Code may add tracks to a shared clip after it was bound.
    if (clip != bound_ || (clip && targets_.size() != clip->tracks.size())) bindClip();
    if (!clip) return;
    double step = dt * static_cast<double>(speed);
    if (!std::isfinite(step)) return;
    if (step == 0.0 && !poseDue_) return;
    time_ = wrap(time_ + step);
    writePose();
    poseDue_ = false;
}

}  // namespace pr
