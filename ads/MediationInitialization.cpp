// The SDK's start-up callback runs on the SDK's thread: it logs each adapter, sets the flag and asks for the ads.
#include "ads/MediationInitialization.h"

#include "ads/AdmobAdListener.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace pr {

MediationInitialization::Statics& MediationInitialization::statics() {
    return Engine::get().slot<Statics>();
}

MediationInitialization* MediationInitialization::current() {
    return statics().Instance.get();
}

void MediationInitialization::onCreate() {
    statics().Instance = this;
    Engine::get().keepAcrossScenes(&object());
}

void MediationInitialization::InitializeAdmobMediation() {
    debugLog("------Initializing Admob------");
    // The manager is looked up here, on the main thread; the callback only hands work back to it.
    AdmobAdListener* manager = object().getComponent<AdmobAdListener>();
    if (!manager) {
        debugLog("MediationInitialization: no ad unit manager on '", object().path(), "', no ads loaded");
        return;
    }
    if (!shouldInitializeMediation) {
        manager->loadAds();
        debugLog("------Admob Initialized Successful------");
        return;
    }
    Ref<AdmobAdListener> target(manager);
    std::shared_ptr<std::atomic<bool>> initialized = initialized_;
    Engine::get().ads().initialize([target, initialized](const AdapterStatusMap& adapters) {
        for (const auto& [name, state] : adapters) {
            if (state == AdapterState::NotReady) {
                debugLog("Adapter: ", name, " not ready.");
            } else {
                debugLog("Adapter: ", name, "  ready.");
                *initialized = true;
            }
        }
        if (!*initialized) return;
        // loadAds only queues work for the main thread, where the manager is looked at again.
        if (AdmobAdListener* m = target.get()) m->loadAds();
        debugLog("------Admob Initialized Successful------");
    });
}

PR_REGISTER(MediationInitialization) {
    c.staticField("Instance",
                  []() -> Ref<MediationInitialization>& { return MediationInitialization::statics().Instance; })
        .field("shouldInitializeMediation", &MediationInitialization::shouldInitializeMediation)
        .property<bool>("isMediationInitialized", &MediationInitialization::isMediationInitialized,
                        &MediationInitialization::setMediationInitialized)
        .field("adController", &MediationInitialization::adController)
        .op("InitializeAdmobMediation", &MediationInitialization::InitializeAdmobMediation)
        .op("initializeAdController", &MediationInitialization::initializeAdController);
}

}  // namespace pr
