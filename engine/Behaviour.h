// Base of the game's behaviour classes: lifecycle hooks, timed routines and delayed calls.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace pr {

class Collider;

class Behaviour : public Component {
public:
    bool isBehaviour() const final { return true; }
    void setEnabled(bool on) override;

    // Lifecycle hooks, in the order the engine calls them.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    // Left as is, it is called once and then skipped: the frame pass need not call an empty hook every frame.
    virtual void onFrame() { framed_ = false; }
    virtual void onContactBegin(Collider& other) { (void)other; }
    // The screen's size or density changed since the last frame (at the frame's start, once per change).
    virtual void onScreenChange() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Runs the routine's first step now; the routine ends with this object's deactivation or destruction.
    RoutineHandle startRoutine(Routine routine);
    // Starts a routine by the name its class registered; an unknown name logs one line.
    RoutineHandle startRoutine(std::string_view name, std::optional<double> arg = std::nullopt);
    void stopRoutine(RoutineHandle h);
    void stopAllRoutines();

    // Calls the operation registered under NAME after DELAY seconds of game time.
    void invoke(std::string_view name, double delay);
    void invokeRepeating(std::string_view name, double delay, double period);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    bool created() const { return created_; }
    bool started() const { return started_; }

private:
    friend class SceneObject;
    friend class World;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool framed_ = true;
    std::size_t worldIndex_ = static_cast<std::size_t>(-1);
    std::size_t unstartedIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace pr
