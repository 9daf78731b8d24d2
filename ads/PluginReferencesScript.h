// Holds two templates of the ads object's set-up (the state machine's and the main-thread queue's); nothing reads them.
#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/scene/ObjectTemplate.h"

namespace pr {

class PluginReferencesScript : public Behaviour {
public:
    // The class's statics, one set per engine (registered under these names).
    struct Statics {
        Ref<PluginReferencesScript> Instance;
    };
    static Statics& statics();
    static PluginReferencesScript* current();

    std::shared_ptr<ObjectTemplate> adControllerTemplate;
    std::shared_ptr<ObjectTemplate> mainThreadQueueTemplate;
    bool threshholdTime = false;

    void onCreate() override;
};

}  // namespace pr
