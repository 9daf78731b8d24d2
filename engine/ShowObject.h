// Shows or hides a linked scene object; a link the scene left unset is a content gap and is skipped.
#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace pr {

inline void show(const Ref<SceneObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}

}  // namespace pr
