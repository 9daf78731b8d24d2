// Game-side state that one engine owns: one value per type, made on first use and freed with the engine.
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace pr {

class EngineSlots {
public:
    // The engine's one T, default-constructed the first time it is asked for (main thread only).
    template <class T>
    T& get() {
        // Slots are read every frame: a short list of the ones already asked for spares the map's name compares.
        const void* key = &kKey<T>;
        for (const Found& f : found_)
            if (f.key == key) return static_cast<Holder<T>&>(*f.slot).value;
        std::unique_ptr<Base>& p = slots_[std::type_index(typeid(T))];
        if (!p) p = std::make_unique<Holder<T>>();
        found_.push_back({key, p.get()});
        return static_cast<Holder<T>&>(*p).value;
    }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class T>
    struct Holder : Base {
        T value;
    };
    template <class T>
    static constexpr char kKey = 0;
    struct Found {
        const void* key;
        Base* slot;
    };
    std::map<std::type_index, std::unique_ptr<Base>> slots_;
    std::vector<Found> found_;
};

}  // namespace pr
