// A step integrates bodies, sweeps fresh shapes for pairs, tests them exactly and reports the new ones.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/Behaviour.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactBegin.h"
#include "engine/physics/ContactPair.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SweepAndPrune.h"

namespace pr {

namespace {
// Sweep tags: bit 0 takes part, bit 1 is a trigger, bits 8..12 the layer.
constexpr std::uint32_t kLive = 1u;
constexpr std::uint32_t kTrigger = 2u;
constexpr int kLayerShift = 8;
// Game time left over below this counts as a whole step, so 1/60 frames never drift a step late.
constexpr double kStepSlack = 1e-9;

// Every bit the same, word by word in line: a call to memcmp cost more than the compare on every collider.
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0 && std::is_trivially_copyable_v<T>);
    constexpr std::size_t n = sizeof(T) / sizeof(std::uint32_t);
    std::uint32_t wa[n], wb[n];
    std::memcpy(wa, &a, sizeof(T));
    std::memcpy(wb, &b, sizeof(T));
    std::uint32_t diff = 0;
    for (std::size_t i = 0; i < n; ++i) diff |= wa[i] ^ wb[i];
    return diff == 0;
}

// Component::activeAndEnabled without the call: a collider in the world always has its object.
bool switchedOn(const Component& c) {
    return c.enabled() && c.object().activeInHierarchy();
}

bool finite(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}
}  // namespace

// What the sweep takes from a collider each step, by slot.
struct ProxyShape {
    Aabb bounds;
    std::uint32_t tag = 0;
};

struct PhysicsWorld::Impl {
    std::vector<ColliderProxy> proxies;
    std::vector<ProxyShape> shapes;
    // Slots freed since the last step are reused only after it, once the sweep has dropped them.
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> freedSinceStep;
    std::vector<std::uint32_t> added;
    SweepAndPrune sweep;
    // Both kept sorted by epochs.
    std::vector<ContactPair> previous;
    std::vector<ContactPair> current;
    // Kept between steps so a steady step allocates nothing.
    std::vector<ContactBegin> begun;
    std::vector<Ref<Behaviour>> listeners;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add(Collider* c) {
    assert(c && !c->physics_ && "collider added twice");
    std::uint32_t slot;
    if (impl_->freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(impl_->proxies.size());
        impl_->proxies.emplace_back();
    } else {
        slot = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    }
    impl_->proxies[slot] = ColliderProxy{};
    impl_->proxies[slot].collider = c;
    impl_->added.push_back(slot);
    c->physics_ = this;
    c->proxy_ = slot;
    ++colliderCount_;
}

void PhysicsWorld::remove(Collider* c) {
    assert(c && c->physics_ == this && "collider removed from a physics world it is not in");
    ColliderProxy& p = impl_->proxies[c->proxy_];
    assert(p.collider == c && "collider slot out of step");
    p.collider = nullptr;
    p.object = nullptr;
    impl_->freedSinceStep.push_back(c->proxy_);
    c->physics_ = nullptr;
    --colliderCount_;
}

void PhysicsWorld::add(Rigidbody* b) {
    assert(b && !b->physics_ && "body added twice");
    b->physics_ = this;
    b->index_ = bodies_.size();
    bodies_.push_back(b);
}

void PhysicsWorld::remove(Rigidbody* b) {
    assert(b && b->physics_ == this && b->index_ < bodies_.size() && bodies_[b->index_] == b &&
           "body removed from a physics world it is not in");
    Rigidbody* last = bodies_.back();
    bodies_[b->index_] = last;
    last->index_ = b->index_;
    bodies_.pop_back();
    b->physics_ = nullptr;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && "layers are 0..31");
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (ignore) {
        ignored_[a] |= 1u << b;
        ignored_[b] |= 1u << a;
    } else {
        ignored_[a] &= ~(1u << b);
        ignored_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::layersIgnored(int a, int b) const {
    assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && "layers are 0..31");
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (ignored_[a] >> b) & 1u;
}

std::size_t PhysicsWorld::contactCount() const {
    return impl_->previous.size();
}

void PhysicsWorld::simulate(double dt) {
    if (!(dt > 0.0) || !(fixedStep_ > 0.0)) return;
    accumulator_ += dt;
    int n = 0;
    while (accumulator_ + kStepSlack >= fixedStep_) {
        if (n == kMaxStepsPerCall) {
            // A frame this long (a breakpoint, a stall) is not worth catching up on.
            accumulator_ = 0.0;
            return;
        }
        step(fixedStep_);
        accumulator_ -= fixedStep_;
        ++n;
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
}

void PhysicsWorld::step(double dt) {
    assert(!stepping_ && "a contact hook cannot run a physics step");
    stepping_ = true;
    ++steps_;
    integrate(static_cast<float>(dt));
    detect();
    std::vector<ContactBegin>& begun = impl_->begun;
    begun.clear();
    const auto& prev = impl_->previous;
    const auto& cur = impl_->current;
    // Both lists are sorted, so the new contacts fall out of one merge.
    std::size_t p = 0;
    for (const ContactPair& c : cur) {
        while (p < prev.size() && prev[p] < c) ++p;
        if (p < prev.size() && prev[p].sameContact(c)) continue;
        begun.push_back({impl_->proxies[c.proxyA].collider, impl_->proxies[c.proxyB].collider, c.epochA, c.epochB});
    }
    impl_->previous.swap(impl_->current);
    dispatch(begun);
    begun.clear();
    stepping_ = false;
}

void PhysicsWorld::integrate(float dt) {
    // Integration runs no game code, so the list cannot change under it.
    for (Rigidbody* b : bodies_) {
        if (!switchedOn(*b)) {
            // A body switched off keeps still, and the force meant for this step is spent anyway.
            b->force_ = {};
            continue;
        }
        b->integrate(dt, gravity_);
    }
}

void PhysicsWorld::detect() {
    Impl& m = *impl_;
    if (!m.freedSinceStep.empty()) {
        m.sweep.removeIf([&](std::uint32_t slot) { return m.proxies[slot].collider == nullptr; });
        m.freeSlots.insert(m.freeSlots.end(), m.freedSinceStep.begin(), m.freedSinceStep.end());
        m.freedSinceStep.clear();
    }
    for (std::uint32_t slot : m.added)
        if (m.proxies[slot].collider) m.sweep.insert(slot);
    m.added.clear();

    // Shapes are found in slot order, close to the order the colliders were made in memory; the sweep then reads
    // them from one flat list.
    m.shapes.resize(m.proxies.size());
    for (std::size_t slot = 0; slot < m.proxies.size(); ++slot) {
        ColliderProxy& p = m.proxies[slot];
        Collider* c = p.collider;
        if (!c) continue;
        ProxyShape& shape = m.shapes[slot];
        bool live = switchedOn(*c);
        if (live && !c->object().parent()) {
            // A root object that has not turned keeps last step's box and only moves it: most colliders of a level
            // stand still, and the cars drive straight.
            ColliderProxy::Pose pose;
            live = c->localBox(pose.center, pose.size);
            if (live) {
                const Transform& t = c->transform();
                const Vec3& at = t.localPosition();
                pose.rotation = t.localRotation();
                pose.scale = t.localScale();
                if (!p.madeFromSet || !sameBits(pose, p.madeFrom)) {
                    // The sums of Collider::rootBox, with the offset and the extent kept for the moves to come.
                    p.offset = pose.rotation * pose.center.scaled(pose.scale);
                    p.box = OrientedBox::make(at + p.offset, pose.rotation, pose.size.scaled(pose.scale));
                    p.extent = p.box.extent();
                    shape.bounds = {p.box.center - p.extent, p.box.center + p.extent};
                    p.madeFrom = pose;
                    p.madeAt = at;
                    p.madeFromSet = true;
                } else if (!sameBits(at, p.madeAt)) {
                    p.box.center = at + p.offset;
                    shape.bounds = {p.box.center - p.extent, p.box.center + p.extent};
                    p.madeAt = at;
                }
            }
        } else if (live) {
            p.madeFromSet = false;
            live = c->worldBox(p.box);
            if (live) shape.bounds = p.box.bounds();
        }
        // A shape gone to infinity or NaN (bad game maths) drops out instead of breaking the order.
        if (live) live = finite(shape.bounds);
        shape.tag = 0;
        if (!live) continue;
        p.object = &c->object();
        shape.tag = kLive | (c->isTrigger ? kTrigger : 0u) | (std::uint32_t(p.object->layer()) << kLayerShift);
    }
    m.sweep.refresh([&](std::uint32_t slot, Aabb& aabb) -> std::uint32_t {
        ColliderProxy& p = m.proxies[slot];
        const ProxyShape& shape = m.shapes[slot];
        const bool live = shape.tag != 0;
        // Epochs are renewed in sweep order, so contacts keep the order they are told in.
        if (live && !p.wasLive) p.collider->renewEpoch();
        p.wasLive = live;
        if (live) aabb = shape.bounds;
        return shape.tag;
    });

    m.current.clear();
    m.sweep.forEachOverlap([&](const SweepAndPrune::Entry& a, const SweepAndPrune::Entry& b) {
        if (!((a.tag | b.tag) & kTrigger)) return;
        if (layersIgnored(int(a.tag >> kLayerShift), int(b.tag >> kLayerShift))) return;
        const ColliderProxy& pa = m.proxies[a.id];
        const ColliderProxy& pb = m.proxies[b.id];
        if (pa.object == pb.object || !pa.box.overlaps(pb.box)) return;
        std::uint64_t ea = pa.collider->enableEpoch(), eb = pb.collider->enableEpoch();
        if (ea < eb)
            m.current.push_back({ea, eb, a.id, b.id});
        else
            m.current.push_back({eb, ea, b.id, a.id});
    });
    std::sort(m.current.begin(), m.current.end());
}

namespace {
// A contact starts only while both colliders are alive, switched on, and not switched on anew since it was found.
bool deliverable(const ContactBegin& c) {
    Collider* a = c.a.get();
    Collider* b = c.b.get();
    return a && b && a->enableEpoch() == c.epochA && b->enableEpoch() == c.epochB && a->activeAndEnabled() &&
           b->activeAndEnabled();
}

// Tells every behaviour of SELF's object, enabled or not; a side that dies or goes inactive hears no more.
void tellSide(const ContactBegin& c, const Ref<Collider>& self, const Ref<Collider>& other,
              std::vector<Ref<Behaviour>>& listeners) {
    listeners.clear();
    SceneObject& obj = self->object();
    for (std::size_t i = 0; i < obj.componentCount(); ++i)
        if (Component* comp = obj.component(i); comp->isBehaviour())
            listeners.emplace_back(static_cast<Behaviour*>(comp));
    for (const Ref<Behaviour>& r : listeners) {
        if (!c.a || !c.b || !self->object().activeInHierarchy()) break;
        if (Behaviour* b = r.get(); b && b->created()) b->onContactBegin(*other);
    }
    listeners.clear();
}
}  // namespace

void PhysicsWorld::dispatch(const std::vector<ContactBegin>& begun) {
    for (const ContactBegin& c : begun) {
        // Checked once per contact: a hook switching a collider off hides its later contacts, not this one.
        if (!deliverable(c)) continue;
        tellSide(c, c.a, c.b, impl_->listeners);
        if (c.a && c.b) tellSide(c, c.b, c.a, impl_->listeners);
    }
}

}  // namespace pr
