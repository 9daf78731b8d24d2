// Speeds the swing animation up by 0.25 every 20 s of play.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class animspeed : public Behaviour {
public:
    void onFirstFrame() override;
    void animspeedchange();
};

}  // namespace pr
