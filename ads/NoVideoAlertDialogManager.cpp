// OK removes the dialog's whole object tree, from its topmost object down.
#include "ads/NoVideoAlertDialogManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace pr {

// Closes the no-video dialog by climbing from the button handler's object to the root of its tree
// and destroying that.
NoVideoAlertDialogManager::Statics& NoVideoAlertDialogManager::statics() {
    return Engine::get().slot<Statics>();
}

void NoVideoAlertDialogManager::okButtonClicked() {
    // With no parent the loop doesn't run and the object itself is destroyed; otherwise everything
    // else under the same root goes too.
    SceneObject* top = &object();
    while (top->parent()) top = top->parent();
    Engine::get().destroy(top);
}

PR_REGISTER(NoVideoAlertDialogManager) {
    c.staticField("descriptionText",
                  []() -> std::string& { return NoVideoAlertDialogManager::statics().descriptionText; })
        .field("description", &NoVideoAlertDialogManager::description)
        .op("okButtonClicked", &NoVideoAlertDialogManager::okButtonClicked);
}

}  // namespace pr
