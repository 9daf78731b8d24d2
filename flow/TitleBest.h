// The title panel's best-score label: "BEST 120", the stored best of the play scene's runs.
#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Text.h"

namespace pr {

class TitleBest : public Behaviour {
public:
    Ref<Text> label;

    void onEnable() override;
};

}  // namespace pr
