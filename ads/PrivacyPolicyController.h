// The privacy consent gate: asks once per install, remembers the answer and then skips itself.
#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace pr {

class PrivacyPolicyController : public Behaviour {
public:
    // The policy page; only https addresses are opened.
    std::string PrivacyPolicyLink = "https://pendulumrush.example/PrivacyPolicy.html";

    void onFirstFrame() override;

    void OnClickContinueButton();
    void OnClickQuitButton();
    void OnClickPrivayButton();
};

}  // namespace pr
