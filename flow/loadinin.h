// A slow bar for loading panels shown inside a scene; it loads no scene itself.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace pr {

class loadinin : public Behaviour {
public:
    Ref<Image> fillbar;

    void onFrame() override;
};

}  // namespace pr
