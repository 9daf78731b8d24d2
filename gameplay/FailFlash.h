// A red full-screen flash at the fail moment: fades out on real time (play may be frozen) and removes itself.
#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Image.h"

namespace pr {

class FailFlash : public Behaviour {
public:
    Ref<Image> tint;
    float seconds = 0.4f;
    float peak = 0.5f;

    void onFirstFrame() override;
    void onFrame() override;

private:
    double elapsed_ = 0.0;
};

}  // namespace pr
