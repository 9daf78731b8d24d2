// The ad network's start-up: initialises the SDK and, once an adapter is ready, has the manager load the ads.
#pragma once

#include <atomic>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace pr {

class MediationInitialization : public Behaviour {
public:
    // The class's statics, one set per engine (registered under these names).
    struct Statics {
        Ref<MediationInitialization> Instance;
    };
    static Statics& statics();
    static MediationInitialization* current();

    bool shouldInitializeMediation = true;
    // The state machine's object; nothing reads it.
    Ref<SceneObject> adController;

    // Set from the SDK's thread when an adapter reports ready.
    bool isMediationInitialized() const { return initialized_->load(); }
    void setMediationInitialized(bool v) { *initialized_ = v; }

    void onCreate() override;

    void InitializeAdmobMediation();
    void initializeAdController() {}

    std::shared_ptr<std::atomic<bool>> initialized_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace pr
