// The consent gate's start check and buttons: continue to the next scene, quit, or read the policy.
#include "ads/PrivacyPolicyController.h"

#include <algorithm>
#include <cctype>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "state/PolicyAgreement.h"

namespace pr {

namespace {

// The scene after this one in the build order replaces it; a missing one is logged by the engine.
void loadNextScene() {
    Engine& engine = Engine::get();
    engine.loadScene(engine.sceneIndex() + 1);
}

bool isHttps(const std::string& url) {
    static const std::string kScheme = "https://";
    if (url.size() < kScheme.size()) return false;
    return std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

void PrivacyPolicyController::onFirstFrame() {
    // Any value but 1 counts as not accepted: the panel stays up.
    if (!PolicyAgreement::agreed(Engine::get().store())) return;
    object().setActive(false);
    loadNextScene();
}

void PrivacyPolicyController::OnClickContinueButton() {
    loadNextScene();
    // Written once; the scene change, the store's own flush and the flush on quit all save it.
    PolicyAgreement::agree(Engine::get().store());
    object().setActive(false);
}

void PrivacyPolicyController::OnClickQuitButton() {
    Engine::get().platform().quit();
}

void PrivacyPolicyController::OnClickPrivayButton() {
    // A policy page must not be open to tampering on the way: plain http is refused.
    if (!isHttps(PrivacyPolicyLink)) {
        debugLog("Privacy policy link refused, it is not an https address");
        return;
    }
    // The platform checks the rest of the address and logs a refusal.
    Engine::get().platform().openUrl(PrivacyPolicyLink);
}

PR_REGISTER(PrivacyPolicyController) {
    c.field("PrivacyPolicyLink", &PrivacyPolicyController::PrivacyPolicyLink)
        .op("OnClickContinueButton", &PrivacyPolicyController::OnClickContinueButton)
        .op("OnClickQuitButton", &PrivacyPolicyController::OnClickQuitButton)
        .op("OnClickPrivayButton", &PrivacyPolicyController::OnClickPrivayButton);
}

}  // namespace pr
