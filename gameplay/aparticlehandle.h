// Switches an effect object off 10 s of game time after it starts.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class aparticlehandle : public Behaviour {
public:
    void onFirstFrame() override;
    Routine particleoff();
};

}  // namespace pr
