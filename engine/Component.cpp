// Shared component helpers.
#include "engine/Component.h"

#include "engine/ClassInfo.h"
#include "engine/SceneObject.h"

namespace pr {

// Answers for a component through its object and class record. transform() needs an attached
// object, while world() gives null and activeAndEnabled() gives false without one.
Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::className() const {
    static const std::string unknown = "Component";
    return classInfo_ ? classInfo_->name : unknown;
}

World* Component::world() const {
    return object_ ? &object_->world() : nullptr;
}

bool Component::activeAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

}  // namespace pr
