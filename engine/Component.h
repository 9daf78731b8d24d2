// A piece of state or behaviour attached to a scene object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Ref.h"

namespace pr {

class SceneObject;
class Transform;
class World;
struct ClassInfo;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    // The world of the object it is attached to (its services are reached through it); null while unattached.
    World* world() const;
    // The registered class of this component; null only for unregistered test types.
    const ClassInfo* classInfo() const { return classInfo_; }
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    // Where the flag lives, for readers that watch it between frames.
    const bool* enabledFlag() const { return &enabled_; }
    // Enabled and on an object that is active in the hierarchy.
    bool activeAndEnabled() const;

    virtual bool isBehaviour() const { return false; }

    // Readers that sort components by type each frame (the draw lists) keep what they found here, as a
    // component's type never changes: 0 until first looked at.
    static constexpr std::size_t kKindReaders = 2;
    std::uint8_t cachedKind(std::size_t reader) const { return kinds_[reader]; }
    void cacheKind(std::size_t reader, std::uint8_t kind) const { kinds_[reader] = kind; }

protected:
    // The object has joined the running world (scene load, clone, or addComponent on a live object).
    virtual void onEnterWorld() {}
    // The object is being destroyed or unloaded.
    virtual void onLeaveWorld() {}
    // Built-in components that animate (animators, particles) set wantsEngineFrame_ and get this each frame
    // after the behaviours' frame calls, with the scaled frame time, while active and enabled.
    virtual void onEngineFrame(double dt) { (void)dt; }
    // The object became active or inactive in the hierarchy (not called while it is being built).
    virtual void onActiveChanged(bool active) { (void)active; }

    bool enabled_ = true;
    bool wantsEngineFrame_ = false;

private:
    friend class SceneObject;
    friend class World;
    SceneObject* object_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    std::size_t tickIndex_ = static_cast<std::size_t>(-1);
    mutable std::uint8_t kinds_[kKindReaders] = {};
};

}  // namespace pr
