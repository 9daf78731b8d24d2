// Lifts the global audio pause when a scene without level panels starts, so the menus are never silent.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class AudioPauseLift : public Behaviour {
public:
    void onCreate() override;
};

}  // namespace pr
