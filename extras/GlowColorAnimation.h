// Pulses a material's glow colour back and forth between two colours on game time.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace pr {

class GlowColorAnimation : public Behaviour {
public:
    Color colorA;
    Color colorB;
    // Blend units per second: 0.5 goes from A to B in two seconds.
    float speed = 0.0f;
    std::shared_ptr<Material> glowMaterial;

    void onFrame() override;

private:
    bool reportedMissing_ = false;
};

}  // namespace pr
