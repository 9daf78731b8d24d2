// The dialog that tells the player no video is available; OK closes the whole dialog.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace pr {

class NoVideoAlertDialogManager : public Behaviour {
public:
    // The class's statics, one set per engine (registered under these names).
    struct Statics {
        std::string descriptionText;
    };
    static Statics& statics();
    Ref<Text> description;

    void onFirstFrame() override {}
    void okButtonClicked();
};

}  // namespace pr
