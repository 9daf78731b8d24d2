// An object of the running scene: name, tag, layer, activation, parent and children, transform, components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace pr {

class World;
class Behaviour;

class SceneObject : public Lifetime {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    // Layers are 0..31; anything else is a programmer error.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return children_[i].get(); }
    SceneObject* findChild(const std::string& childName) const;
    // Re-parents this object (null: to the scene root), keeping its world position and rotation.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    // Path of names from the root, "Road/Lane1/Car".
    std::string path() const;

    // The first match is remembered per type: components are only added (which forgets the misses) and die with
    // the object, so the answer holds, and the per-frame look-ups skip the casts.
    template <class T>
    T* getComponent() const {
        const void* key = &kLookupKey<T>;
        for (const Lookup& l : lookups_)
            if (l.key == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_.push_back({key, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // Takes ownership; runs the component's hooks at once when the object is live.
    Component* attach(std::unique_ptr<Component> c);
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t i) const { return components_[i].get(); }

    // For scene builders: joins an object under construction as the last child; no hooks run.
    void addBuiltChild(std::unique_ptr<SceneObject> c);
    // For scene builders: sets the flag without hooks and recomputes the hierarchy flags below.
    void setActiveBuilt(bool on) {
        activeSelf_ = on;
        refreshBuiltActive();
    }

    World& world() const { return world_; }
    bool inWorld() const { return inWorld_; }
    bool markedForDestroy() const { return markedForDestroy_; }
    bool persistent() const { return persistent_; }

private:
    friend class World;
    template <class T>
    static constexpr char kLookupKey = 0;
    struct Lookup {
        const void* key;
        void* found;
    };
    void propagateActive(bool active);
    void refreshBuiltActive();
    void activateBehaviours();
    void deactivateBehaviours();
    std::unique_ptr<SceneObject> detachChild(SceneObject* c);

    World& world_;
    Transform transform_{*this};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inWorld_ = false;
    bool markedForDestroy_ = false;
    bool persistent_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
};

}  // namespace pr
