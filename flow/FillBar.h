// The loading bars' one step: fill grows with scaled frame time at a fixed rate, clamped by the image.
#pragma once

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace pr {

// A missing bar is a content gap: the step is skipped.
inline void growFill(const Ref<Image>& bar, float perSecond) {
    if (!bar) return;
    bar->setFill(bar->fill() + static_cast<float>(Engine::get().time().deltaTime()) * perSecond);
}

}  // namespace pr
