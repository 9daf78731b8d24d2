// The full-screen ad that is up: its card on the overlay (dark, "Test ad", the kind, a countdown, a close "X"),
// the view's clock, the reward, and the events its showing and closing raise. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/adsdk/AdUnit.h"

namespace pr {

class SandboxCore;
class SandboxTarget;

class SandboxCard {
public:
    explicit SandboxCard(SandboxCore& core) : core_(core) {}

    bool up() const { return up_; }
    AdUnitKind kind() const { return kind_; }
    bool rewardGranted() const { return granted_; }

    // UNIT's ad goes up and raises opening after the latency; false (nothing happens) while another is up or once
    // the network is gone.
    bool show(std::weak_ptr<SandboxTarget> unit, std::uint64_t serial, AdUnitKind kind);
    // The ad goes down and raises closed after the latency; false when none is up.
    bool close();
    // A rewarded ad's reward is granted (once); false when no rewarded ad is up.
    bool watchToEnd();
    // The unit with SERIAL was destroyed: its ad goes down without a word.
    void unitGone(std::uint64_t serial);

    // Each frame while up: the countdown, the close control, and in a window the reward at the end of the view.
    void update();
    // The screen changed size.
    void layout();
    // Puts the card's items back over everything else (a banner was just added).
    void raise();
    // The network goes: the items come off, nothing is raised.
    void takeDown();

private:
    void grant();
    void addItems();
    void removeItems();
    void place();
    std::string countdownText(int secondsLeft, bool closable) const;

    SandboxCore& core_;
    bool up_ = false;
    std::weak_ptr<SandboxTarget> unit_;
    std::uint64_t serial_ = 0;
    AdUnitKind kind_ = AdUnitKind::Interstitial;
    double shownAt_ = 0.0;
    bool granted_ = false;
    // What the countdown and the close control show now, so they are rewritten only when that changes.
    int shownSeconds_ = -1;
    bool shownClosable_ = false;
    bool shownGranted_ = false;
};

}  // namespace pr
