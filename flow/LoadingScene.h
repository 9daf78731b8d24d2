// The bar of the scene "LoadingScene"; it loads no scene itself.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace pr {

class LoadingScene : public Behaviour {
public:
    Ref<Image> fillbar;

    void onFrame() override;
};

}  // namespace pr
