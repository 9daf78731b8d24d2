// Activation runs hooks in tree order and copes with hooks that change the tree while it runs.
#include "engine/SceneObject.h"

#include <cassert>

#include "engine/Behaviour.h"
#include "engine/CallScheduler.h"
#include "engine/ClassRegistry.h"
#include "engine/RoutineScheduler.h"
#include "engine/World.h"

namespace pr {

// A new object starts outside the world, active and without a parent, so components attached
// before it enters run no hooks yet.
SceneObject::SceneObject(World& world, std::string n) : name(std::move(n)), world_(world) {}

SceneObject::~SceneObject() {
    // Marked dead first, so every Ref to this object reads as none while its children and
    // components are torn down.
    markDead();
    world_.noteShapeChange();
    // Children first, so a component never outlives the object tree it sits in.
    children_.clear();
    // Cleared on both sides of the component teardown: a destructor that calls getComponent would
    // refill the cache with pointers about to dangle.
    lookups_.clear();
    components_.clear();
    lookups_.clear();
}

void SceneObject::setLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layer must be 0..31");
    // With asserts compiled out, a bad layer is clamped: 40 becomes 31 and -3 becomes 0.
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    ++world_.rootsVersion_;
}

// Looks at direct children only; among equal names the earliest in child order wins.
SceneObject* SceneObject::findChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

Component* SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    // typeid of the dereferenced pointer gives the most derived type, not Component; class info
    // that is already set is kept.
    if (!raw->classInfo_) raw->classInfo_ = ClassRegistry::global().find(typeid(*raw));
    components_.push_back(std::move(c));
    // A type that had no match may match the newcomer.
    lookups_.clear();
    world_.noteShapeChange();
    if (inWorld_) {
        world_.enterComponent(*raw);
        if (activeInHierarchy_)
            if (auto* b = dynamic_cast<Behaviour*>(raw)) {
                // Set before the hook, so a hook that switches this object off and on again cannot
                // run onCreate twice.
                b->created_ = true;
                b->onCreate();
                // Checked afresh because onCreate may have disabled the behaviour, deactivated the
                // object or already caused onEnable.
                if (b->enabled_ && activeInHierarchy_ && !b->enableCalled_) {
                    b->enableCalled_ = true;
                    b->onEnable();
                }
            }
    }
    return raw;
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    world_.noteShapeChange();
    // Under an inactive parent, switching on changes only activeSelf_: the effective state stays
    // false and no hook runs.
    bool active = on && (!parent_ || parent_->activeInHierarchy_);
    if (active != activeInHierarchy_) propagateActive(active);
}

// Sets the flag before any hook, so hooks see the new state, then handles this object's components
// before its children. It walks Ref snapshots because a hook may add, move or destroy what is
// being iterated.
void SceneObject::propagateActive(bool active) {
    activeInHierarchy_ = active;
    if (inWorld_) {
        std::vector<Ref<Component>> comps;
        for (auto& c : components_) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c && activeInHierarchy_ == active) c->onActiveChanged(active);
        if (activeInHierarchy_ != active) return;
        if (active)
            activateBehaviours();
        else
            deactivateBehaviours();
    }
    // A hook may have flipped this object again; then that change has already propagated.
    if (activeInHierarchy_ != active) return;
    std::vector<Ref<SceneObject>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids) {
        SceneObject* c = k.get();
        // A child that is off by its own flag stays inactive either way, so its whole subtree is
        // skipped; one that a hook moved elsewhere is no longer this object's concern.
        if (!c || c->parent_ != this || !c->activeSelf_) continue;
        if (activeInHierarchy_ != active) return;
        if (c->activeInHierarchy_ != active) c->propagateActive(active);
    }
}

void SceneObject::activateBehaviours() {
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        auto* b = dynamic_cast<Behaviour*>(r.get());
        if (!b || !activeInHierarchy_) continue;
        // Creation happens once, even for a disabled behaviour; later activations run only
        // onEnable.
        if (!b->created_) {
            b->created_ = true;
            b->onCreate();
        }
        if (b->enabled_ && activeInHierarchy_ && !b->enableCalled_ && b->alive()) {
            b->enableCalled_ = true;
            b->onEnable();
        }
    }
}

void SceneObject::deactivateBehaviours() {
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        auto* b = dynamic_cast<Behaviour*>(r.get());
        if (!b) continue;
        // Only a behaviour whose onEnable ran gets onDisable, which keeps the two paired.
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->onDisable();
        }
        // Comes after onDisable, so routines started in that hook are stopped too.
        world_.routines().stopAllOf(b);
    }
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        assert(p != this && "an object cannot become its own descendant");
    // The world pose is read before the object leaves its old parent and put back once the new
    // link stands.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    std::unique_ptr<SceneObject> self = world_.takeOut(this);
    if (!self) return;
    world_.noteShapeChange();
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        world_.roots_.push_back(std::move(self));
    if (keepWorld) transform_.setPositionAndRotation(pos, rot);
    // An active object moved under an inactive parent turns inactive here, with its hooks; if the
    // effective state is unchanged, none run.
    bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (active != activeInHierarchy_) propagateActive(active);
}

void SceneObject::addBuiltChild(std::unique_ptr<SceneObject> c) {
    assert(!inWorld_ && !c->inWorld_ && "only objects under construction are joined this way");
    c->parent_ = this;
    world_.noteShapeChange();
    c->activeInHierarchy_ = c->activeSelf_ && activeInHierarchy_;
    children_.push_back(std::move(c));
}

void SceneObject::refreshBuiltActive() {
    world_.noteShapeChange();
    // Set before descending, since each child derives its own flag from this one.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& c : children_) c->refreshBuiltActive();
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject* c) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == c) {
            // Ownership is moved out before the erase, which would otherwise destroy the object; a
            // pointer that is not a direct child yields null.
            std::unique_ptr<SceneObject> out = std::move(*it);
            children_.erase(it);
            world_.noteShapeChange();
            out->parent_ = nullptr;
            return out;
        }
    }
    return nullptr;
}

}  // namespace pr
