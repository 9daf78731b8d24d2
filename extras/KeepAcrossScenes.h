// Keeps the first object that carries it alive through scene loads; every later carrier is destroyed.
#pragma once

#include "engine/Behaviour.h"

namespace pr {

class KeepAcrossScenes : public Behaviour {
public:
    // True once a carrier has been kept; one flag per engine, so a new engine starts without a survivor.
    struct Flag {
        bool created = false;
    };
    static bool& created();

    void onCreate() override;
};

}  // namespace pr
