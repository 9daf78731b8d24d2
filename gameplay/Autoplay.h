// The autoplay bot: holds the pendulum at the ends of its swing and lets it go when the sweep pays and is safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "gameplay/AutoplayMenus.h"
#include "gameplay/AutoplaySwing.h"
#include "gameplay/AutoplayTarget.h"

namespace pr {

class Engine;
class SceneObject;
class collisioncheck;
class ui;

class Autoplay {
public:
    // One look at the play scene and at most one press, release or click, as a player between two frames.
    void step(Engine& engine);

    // What the bot has done since it was made.
    int releases() const { return releases_; }
    int restarts() const { return restarts_; }
    int adsClosed() const { return adsClosed_; }
    int pauses() const { return pauses_; }

    // Seconds of play in each run after which the bot pauses once (0: never), resuming after PAUSE_HOLD seconds
    // of real time (an interstitial shown meanwhile is closed first).
    double pauseAfter = 0.0;
    double pauseHold = 2.0;

private:
    // What a sweep started now would strike before the bot holds the pendulum again.
    struct Sweep {
        int good = 0;
        int bad = 0;
        // Of the good ones, the targets (the rest are bonuses).
        int targets = 0;
    };

    bool bindRun();
    void scanRoad(Engine& engine);
    Sweep predict(Engine& engine, double fromTime, double speed);
    // Whether a sweep started now pays: bonuses alone only while no target comes up within SOON seconds.
    bool pays(const Sweep& s, double soon) const;
    // Frames from FROMTIME until the striker reaches an end of the swing again; kept while the pendulum is held.
    int sweepFrames(double fromTime, double step, int most);
    // The first frame of the sweep at which the striker meets TARGET, or 0 when it does not.
    int meets(const AutoplayTarget& target, double fromTime, double step, double dt, int frames, float margin) const;
    void playAgain();
    // A full-screen ad is up: looked at for a second of real time, then closed. True while one is up.
    bool closeAd(Engine& engine);
    // True while the bot holds the game paused.
    bool pauseNow(Engine& engine, const ui& hud);

    AutoplayMenus menus_;
    Ref<collisioncheck> handler_;
    Ref<Button> control_;
    AutoplaySwing swing_;
    // Vehicles and bonus objects at the top of the scene, looked for again now and then (clones come and go).
    std::vector<AutoplayTarget> road_;
    std::uint64_t nextScan_ = 0;
    std::size_t rootsSeen_ = 0;
    double sweepFrom_ = -1.0;
    double sweepStep_ = 0.0;
    int sweepFrames_ = 0;
    // Those within reach of the coming sweep, sorted into what pays and what must not be struck.
    std::vector<const AutoplayTarget*> good_;
    std::vector<const AutoplayTarget*> bad_;
    // After a release the bot waits for the pendulum to leave the end of the swing before holding again.
    bool armed_ = true;
    bool shieldWas_ = false;
    double shieldUntil_ = -1.0;
    int failFrames_ = 0;
    int releases_ = 0;
    int restarts_ = 0;
    int adsClosed_ = 0;
    int pauses_ = 0;
    double adSeenAt_ = -1.0;
    double runStart_ = 0.0;
    double pausedAt_ = -1.0;
    bool pausedThisRun_ = false;
};

}  // namespace pr
