// A base that gives a behaviour class one scene-surviving instance: found in the scene, or made, on first ask.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace pr {

template <class T>
class GenericSingletonClass : public Behaviour {
public:
    // The one instance of T, one per engine.
    struct Statics {
        Ref<T> instance;
    };
    static Statics& statics() { return Engine::get().slot<Statics>(); }

    static T* Instance() {
        Ref<T>& inst = statics().instance;
        if (!inst) {
            Engine::get().world().forEachObject([&inst](SceneObject& o) {
                if (T* t = o.getComponent<T>()) inst = t;
                return !inst;
            });
        }
        if (!inst) {
            const ClassInfo* info = ClassRegistry::global().find(typeid(T));
            SceneObject* obj = Engine::get().world().createObject(info ? info->name : std::string("Singleton"));
            // Adding the behaviour runs its creation step, which takes the instance.
            T* t = obj->addComponent<T>();
            if (!inst) inst = t;
        }
        return inst.get();
    }

    // Always survives scene loads; a second instance removes its own object.
    void onCreate() override {
        Engine::get().keepAcrossScenes(&object());
        Ref<T>& inst = statics().instance;
        if (!inst)
            inst = static_cast<T*>(this);
        else if (inst.get() != this)
            Engine::get().destroy(&object());
    }
};

}  // namespace pr
