// A marker with one flag, cleared when it starts; nothing reads it.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class Ponit : public Behaviour {
public:
    bool Assigned = false;
    void onFirstFrame() override;
};

}  // namespace pr
