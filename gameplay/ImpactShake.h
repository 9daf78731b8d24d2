// A short shake of the drawn camera at an impact: hard at the failing strike (or the pass that fails the run at
// once), light at a shielded hit. Only the drawing moves; the camera's transform stays where the game put it.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPose.h"
#include "state/StrikeKind.h"

namespace pr {

class ImpactShake : public Behaviour {
public:
    Ref<Camera> camera;
    // Real seconds of a shake (play may be frozen under the fail panel), and how far it throws the eye (metres).
    float seconds = 0.35f;
    float failAmplitude = 0.22f;
    float shieldAmplitude = 0.07f;

    // How far the eye is thrown right now, for scripts; 0 when still.
    float strength = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void start(float amplitude);
    void advance(double dt);

    Connection onStruck_;
    Connection onFailed_;
    Ref<DrawPose> pose_;
    float amplitude_ = 0.0f;
    double age_ = -1.0;
    // The run's fail already shook at its impact: the panel that follows does not shake again.
    bool failShaken_ = false;
};

}  // namespace pr
