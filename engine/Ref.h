// Safe references: a reference to a destroyed object or component reads as none and never dangles.
#pragma once

#include <memory>
#include <type_traits>

namespace pr {

// Shared between a live thing and every reference to it; cleared when the thing is destroyed.
struct Liveness {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Lifetime {
public:
    Lifetime() : life_(std::make_shared<Liveness>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { life_->alive = false; }

    bool alive() const { return life_->alive; }
    const std::shared_ptr<Liveness>& lifeToken() const { return life_; }

protected:
    // Called once destruction has begun: every Ref now reads as none.
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<Liveness> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Ref(); }
    // True when this was made from a real object, even one that has since been destroyed.
    bool wasSet() const { return life_ != nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Liveness> life_;
};

}  // namespace pr
