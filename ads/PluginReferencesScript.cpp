// The ads object's template registry: set up once, read by nothing.
#include "ads/PluginReferencesScript.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"

namespace pr {

// Keeps a per-engine reference to the latest registry object created and exposes its templates and
// flag by name.
PluginReferencesScript::Statics& PluginReferencesScript::statics() {
    return Engine::get().slot<Statics>();
}

PluginReferencesScript* PluginReferencesScript::current() {
    return statics().Instance.get();
}

void PluginReferencesScript::onCreate() {
    // current() has nothing to return until this has run, and a later instance replaces an earlier
    // one.
    statics().Instance = this;
}

PR_REGISTER(PluginReferencesScript) {
    // Returned by reference, so code using the registered name reaches the same Ref that current()
    // reads.
    c.staticField("Instance",
                  []() -> Ref<PluginReferencesScript>& { return PluginReferencesScript::statics().Instance; })
        .field("adControllerTemplate", &PluginReferencesScript::adControllerTemplate)
        .field("mainThreadQueueTemplate", &PluginReferencesScript::mainThreadQueueTemplate)
        .field("threshholdTime", &PluginReferencesScript::threshholdTime);
}

}  // namespace pr
