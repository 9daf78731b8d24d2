// Game-side state that one engine owns: one value per type, made on first use and freed with the engine.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace pr {

class EngineSlots {
public:
    // The engine's one T, default-constructed the first time it is asked for (main thread only).
    template <class T>
    T& get() {
        std::unique_ptr<Base>& p = slots_[std::type_index(typeid(T))];
        if (!p) p = std::make_unique<Holder<T>>();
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
    std::map<std::type_index, std::unique_ptr<Base>> slots_;
};

}  // namespace pr
