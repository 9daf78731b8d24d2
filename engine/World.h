// The live object tree: creation, activation hooks, per-frame hooks and end-of-frame destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace pr {

class AudioMixer;
class Behaviour;
class PhysicsWorld;
class RoutineScheduler;
class CallScheduler;
class Time;

class World {
public:
    // PHYSICS and AUDIO are the services its components reach through their object.
    World(RoutineScheduler& routines, CallScheduler& calls, const Time& time, PhysicsWorld& physics, AudioMixer& audio);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new empty live object, active, under PARENT or at the root.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // An object built outside the world (not yet live), for the scene builder.
    std::unique_ptr<SceneObject> makeDetached(std::string name);
    // Brings built objects to life: they join the world, then creation and activation hooks run in scene order.
    void adopt(std::vector<std::unique_ptr<SceneObject>> roots);
    SceneObject* adopt(std::unique_ptr<SceneObject> root, SceneObject* parent);

    // Destroyed at the end of this frame, or once DELAY seconds of game time have passed.
    void destroy(SceneObject* obj, double delay = 0.0);
    // Survives scene loads; moves to the root if it has a parent.
    void markPersistent(SceneObject* obj);
    // Destroys every object not marked persistent, now, running their hooks.
    void unloadNonPersistent();

    // Frame phases, in frame order.
    void runFirstFrameHooks();
    void runFrameHooks();
    // Only when the screen changed: not a per-frame phase.
    void runScreenChangeHooks();
    void runEngineFrames(double dt);
    void processDestroys();

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* root(std::size_t i) const { return roots_[i].get(); }
    // Visits every object depth-first in scene order; F returns false to stop.
    template <class F>
    void forEachObject(F&& f) const {
        for (std::size_t i = 0; i < roots_.size(); ++i)
            if (!visit(roots_[i].get(), f)) return;
    }
    SceneObject* findByPath(const std::string& path) const;
    std::size_t objectCount() const { return objectCount_; }
    // Changes whenever a root object comes or goes or any object changes layer, so a list of roots picked by
    // layer stays right while it holds.
    std::uint64_t rootsVersion() const { return rootsVersion_; }
    // Changes whenever an object or component joins or leaves, moves in the tree or is switched on or off. No two
    // worlds ever show the same value, so a reader keeping pointers into one can tell that they all still hold.
    std::uint64_t shapeVersion() const { return shapeVersion_; }
    void noteShapeChange() { shapeVersion_ = nextShapeVersion(); }
    // Goes up whenever an object's transform takes a new value, so a reader of many poses can tell at once that
    // none of them moved.
    std::uint64_t poseVersion() const { return poseVersion_; }
    void notePoseChange() { ++poseVersion_; }
    std::size_t behaviourCount() const { return behaviours_.size() - holes_; }

    RoutineScheduler& routines() { return routines_; }
    CallScheduler& calls() { return calls_; }
    const Time& time() const { return time_; }
    // Null while the world is being torn down: the engine's other services may be gone by then.
    PhysicsWorld* physics() const { return physics_; }
    AudioMixer* audio() const { return audio_; }

private:
    friend class SceneObject;
    template <class F>
    static bool visit(SceneObject* o, F& f) {
        if (!f(*o)) return false;
        for (std::size_t i = 0; i < o->childCount(); ++i)
            if (!visit(o->child(i), f)) return false;
        return true;
    }
    void enter(SceneObject& o);
    void enterComponent(Component& c);
    void destroyNow(SceneObject* obj);
    void runDestroyHooks(SceneObject& o);
    void leave(SceneObject& o);
    std::unique_ptr<SceneObject> takeOut(SceneObject* obj);
    void compact();
    static std::uint64_t nextShapeVersion();

    RoutineScheduler& routines_;
    CallScheduler& calls_;
    const Time& time_;
    PhysicsWorld* physics_;
    AudioMixer* audio_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::size_t holes_ = 0;
    // The behaviours of behaviours_ that have not had their first frame, in the same order.
    std::vector<Behaviour*> unstarted_;
    std::vector<Component*> tickers_;
    std::size_t tickerHoles_ = 0;
    std::size_t objectCount_ = 0;
    std::uint64_t rootsVersion_ = 0;
    std::uint64_t shapeVersion_ = nextShapeVersion();
    std::uint64_t poseVersion_ = 0;
    std::vector<Ref<SceneObject>> marked_;
    struct Delayed {
        Ref<SceneObject> obj;
        double due;
    };
    std::vector<Delayed> delayed_;
};

}  // namespace pr
