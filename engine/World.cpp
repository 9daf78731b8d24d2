// Objects join the world in one place and leave it in one place, so hooks and lists always agree.
#include "engine/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/Behaviour.h"
#include "engine/CallScheduler.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace pr {

namespace {
// Destroy hooks may destroy more objects; this many rounds per frame is far beyond any real chain.
constexpr int kMaxDestroyRounds = 64;
}  // namespace

World::World(RoutineScheduler& routines, CallScheduler& calls, const Time& time, PhysicsWorld& physics,
             AudioMixer& audio)
    : routines_(routines), calls_(calls), time_(time), physics_(&physics), audio_(&audio) {}

World::~World() {
    // A silent teardown: hooks could reach services that are already gone.
    physics_ = nullptr;
    audio_ = nullptr;
    for (auto& r : roots_) leave(*r);
    // By now leave has marked every object dead, so nothing freed here is still listed or reads as
    // alive.
    roots_.clear();
    ++rootsVersion_;
}

std::uint64_t World::nextShapeVersion() {
    // Shared by every world, so a world made where another one was freed never repeats its values.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, since the values only have to be unique and order no other memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

SceneObject* World::createObject(std::string name, SceneObject* parent) {
    auto obj = makeDetached(std::move(name));
    return adopt(std::move(obj), parent);
}

std::unique_ptr<SceneObject> World::makeDetached(std::string name) {
    return std::make_unique<SceneObject>(*this, std::move(name));
}

// Each list slot is remembered in the component, so leave can clear it without a search. The lists
// are filled before onEnterWorld runs, so that hook finds the component already registered.
void World::enterComponent(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->worldIndex_ = behaviours_.size();
        behaviours_.push_back(b);
        if (!b->started_) {
            b->unstartedIndex_ = unstarted_.size();
            unstarted_.push_back(b);
        }
    }
    if (c.wantsEngineFrame_) {
        c.tickIndex_ = tickers_.size();
        tickers_.push_back(&c);
    }
    c.onEnterWorld();
}

void World::enter(SceneObject& o) {
    o.inWorld_ = true;
    ++objectCount_;
    for (auto& c : o.components_) enterComponent(*c);
    for (auto& ch : o.children_) enter(*ch);
}

// Works in two passes: all the roots enter first, then the hooks run. From there on objects are
// held by Ref, because a hook may destroy any of them.
void World::adopt(std::vector<std::unique_ptr<SceneObject>> roots) {
    std::vector<Ref<SceneObject>> added;
    for (auto& r : roots) {
        r->parent_ = nullptr;
        r->refreshBuiltActive();
        enter(*r);
        added.emplace_back(r.get());
        roots_.push_back(std::move(r));
        ++rootsVersion_;
        noteShapeChange();
    }
    // Creation and activation hooks run once every object of the batch is in the world.
    std::vector<Ref<SceneObject>> order;
    // The order is fixed before the first hook runs, so objects that hooks create are not in it;
    // their own adopt call activates them.
    for (auto& a : added) {
        if (!a) continue;
        std::vector<SceneObject*> stack{a.get()};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            order.emplace_back(o);
            // Pushed last to first, so the stack gives the first child back first: a parent with
            // children A and B yields the parent, A, all below A, then B.
            for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
        }
    }
    for (auto& r : order) {
        SceneObject* o = r.get();
        // Tested at each object's turn, since an earlier hook may have destroyed it, marked it or
        // switched it off.
        if (o && o->activeInHierarchy_ && !o->markedForDestroy_) o->activateBehaviours();
    }
}

// The object enters as a root and its creation hooks run before it goes under PARENT, so those
// hooks see no parent.
SceneObject* World::adopt(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    SceneObject* raw = root.get();
    std::vector<std::unique_ptr<SceneObject>> batch;
    batch.push_back(std::move(root));
    adopt(std::move(batch));
    if (parent && raw->alive()) raw->setParent(parent, false);
    return raw;
}

void World::destroy(SceneObject* obj, double delay) {
    if (!obj || !obj->alive()) return;
    if (delay > 0.0) {
        // Not marked yet, so an earlier destroy still works; this entry then drops out with its
        // empty Ref. Asked for at game time 10 with a delay of 2, it falls due at 12, and a time
        // scale of 0 holds it back.
        delayed_.push_back({obj, time_.time() + delay});
        return;
    }
    if (obj->markedForDestroy_) return;
    obj->markedForDestroy_ = true;
    marked_.emplace_back(obj);
}

void World::markPersistent(SceneObject* obj) {
    if (!obj || !obj->alive()) return;
    // unloadNonPersistent looks at the flag on roots only, so a flagged child would still go with
    // its root.
    if (obj->parent_) obj->setParent(nullptr);
    obj->persistent_ = true;
}

void World::unloadNonPersistent() {
    // Gathered first, because destroyNow takes entries out of roots_, and held by Ref, because one
    // object's hooks may destroy another on the list.
    std::vector<Ref<SceneObject>> doomed;
    for (auto& r : roots_)
        if (!r->persistent_) doomed.emplace_back(r.get());
    for (auto& d : doomed)
        if (d) destroyNow(d.get());
    compact();
}

// The size is read again on each turn, so behaviours appended by a hook are reached by this same
// loop.
void World::runFirstFrameHooks() {
    // Objects created by a first-frame hook get theirs in the same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* b = unstarted_[i];
        if (!b || b->started_ || !b->enabled_ || !b->object().activeInHierarchy_) continue;
        // Set before the hook, which may destroy the behaviour; nothing touches it afterwards.
        b->started_ = true;
        b->onFirstFrame();
    }
    // Only those still waiting (switched off or inactive) are looked at again next frame.
    std::size_t w = 0;
    // Closes the gaps in place and keeps the order: started, waiting, null, waiting becomes two
    // waiting entries with indices 0 and 1.
    for (Behaviour* b : unstarted_) {
        if (!b || b->started_) continue;
        b->unstartedIndex_ = w;
        unstarted_[w++] = b;
    }
    unstarted_.resize(w);
}

void World::runFrameHooks() {
    // Behaviours added during the pass wait for the next frame.
    const std::size_t n = behaviours_.size();
    // A behaviour that leaves during the pass only turns its slot into null, so the ones after it
    // keep their index and none is skipped.
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->framed_ || !b->started_ || !b->enabled_ || !b->object().activeInHierarchy_) continue;
        b->onFrame();
    }
}

// Asks for created_ where runFrameHooks asks for started_, so a behaviour still waiting for its
// first frame is told too.
void World::runScreenChangeHooks() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->created_ || !b->enabled_ || !b->object().activeInHierarchy_) continue;
        b->onScreenChange();
    }
}

void World::runEngineFrames(double dt) {
    const std::size_t n = tickers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = tickers_[i];
        if (c && c->enabled_ && c->object().activeInHierarchy_) c->onEngineFrame(dt);
    }
}

void World::processDestroys() {
    const double now = time_.time();
    // The small margin absorbs rounding in the summed game time: ten frames of 0.1 add up to
    // slightly less than 1 and still meet a due time of 1. With no delay given, destroy only
    // marks, so delayed_ does not grow under this loop.
    for (auto& d : delayed_)
        if (d.obj && now + 1e-9 >= d.due) destroy(d.obj.get());
    std::erase_if(delayed_, [&](const Delayed& d) { return !d.obj || now + 1e-9 >= d.due; });
    for (int round = 0; round < kMaxDestroyRounds && !marked_.empty(); ++round) {
        std::vector<Ref<SceneObject>> batch;
        // Swapped out so that objects marked by the hooks collect in an empty list for the next
        // round, still in this frame. Whatever is left after the last round stays marked for the
        // next call.
        batch.swap(marked_);
        for (auto& r : batch)
            if (SceneObject* o = r.get()) destroyNow(o);
    }
    compact();
}

// Runs an object's own hooks before those of its children, while the whole subtree is still in the
// world. Components and children are copied into Refs first, as a hook may change either list.
void World::runDestroyHooks(SceneObject& o) {
    std::vector<Ref<Component>> comps;
    for (auto& c : o.components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        auto* b = dynamic_cast<Behaviour*>(r.get());
        if (!b) continue;
        if (b->enableCalled_) {
            // Cleared before the call, so onDisable cannot be run a second time from here for the
            // same enable.
            b->enableCalled_ = false;
            b->onDisable();
        }
        if (b->created_) b->onDestroy();
        // Comes after onDestroy, so routines and calls which that hook started are stopped as
        // well.
        routines_.stopAllOf(b);
        calls_.cancelAllOf(b);
    }
    std::vector<Ref<SceneObject>> kids;
    for (auto& c : o.children_) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (k) runDestroyHooks(*k);
}

// Takes a subtree off the lists, children first, without freeing it. Slots become null instead of
// being erased, because a pass may be walking the lists; compact closes the gaps later.
void World::leave(SceneObject& o) {
    for (auto& ch : o.children_) leave(*ch);
    for (auto& c : o.components_) {
        if (o.inWorld_) c->onLeaveWorld();
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            // The slot must still hold this behaviour before it is cleared. The index -1 set below
            // is the largest size_t and fails the range test, so leaving twice clears nothing and
            // counts no second hole.
            if (b->worldIndex_ < behaviours_.size() && behaviours_[b->worldIndex_] == b) {
                behaviours_[b->worldIndex_] = nullptr;
                ++holes_;
            }
            b->worldIndex_ = static_cast<std::size_t>(-1);
            // No hole is counted here, since runFirstFrameHooks sweeps the nulls out of this list
            // on every run.
            if (b->unstartedIndex_ < unstarted_.size() && unstarted_[b->unstartedIndex_] == b)
                unstarted_[b->unstartedIndex_] = nullptr;
            b->unstartedIndex_ = static_cast<std::size_t>(-1);
        }
        if (c->tickIndex_ < tickers_.size() && tickers_[c->tickIndex_] == c.get()) {
            tickers_[c->tickIndex_] = nullptr;
            ++tickerHoles_;
        }
        c->tickIndex_ = static_cast<std::size_t>(-1);
        c->markDead();
    }
    if (o.inWorld_) --objectCount_;
    o.inWorld_ = false;
    o.markDead();
}

void World::destroyNow(SceneObject* obj) {
    Ref<SceneObject> keep(obj);
    // Set for direct callers too, so a hook that calls destroy on this same object does not queue
    // it again.
    obj->markedForDestroy_ = true;
    runDestroyHooks(*obj);
    // A hook may already have brought about the object's destruction, in which case obj must not
    // be touched again.
    if (!keep) return;
    leave(*obj);
    std::unique_ptr<SceneObject> owned = takeOut(obj);
    // Freed here; every Ref to it or its components already reads as none.
}

// Hands ownership to the caller, from the parent or from the root list; null when the object is in
// neither place.
std::unique_ptr<SceneObject> World::takeOut(SceneObject* obj) {
    ++rootsVersion_;
    noteShapeChange();
    if (obj->parent_) return obj->parent_->detachChild(obj);
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == obj) {
            std::unique_ptr<SceneObject> out = std::move(*it);
            roots_.erase(it);
            return out;
        }
    }
    return nullptr;
}

// Matches one name per level, the first among the roots and then children: "a/b" is child b of
// root a. The first root that matches is final, so a second root called a is not tried when the
// first has no b.
SceneObject* World::findByPath(const std::string& path) const {
    SceneObject* cur = nullptr;
    std::size_t start = 0;
    // Equality is let in so that an empty last part is looked up too: "a/" asks for a child of a
    // with an empty name.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* next = nullptr;
        if (!cur) {
            for (auto& r : roots_)
                if (r->name == part) {
                    next = r.get();
                    break;
                }
        } else {
            next = cur->findChild(part);
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

// Closes the null slots in both lists, keeping their order, and rewrites each stored index to
// match; a stale index would make leave miss its slot. A list without holes is left alone.
void World::compact() {
    if (tickerHoles_ != 0) {
        std::size_t w = 0;
        for (Component* c : tickers_) {
            if (!c) continue;
            c->tickIndex_ = w;
            tickers_[w++] = c;
        }
        tickers_.resize(w);
        tickerHoles_ = 0;
    }
    if (holes_ == 0) return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b) continue;
        b->worldIndex_ = w;
        behaviours_[w++] = b;
    }
    behaviours_.resize(w);
    holes_ = 0;
}

}  // namespace pr
