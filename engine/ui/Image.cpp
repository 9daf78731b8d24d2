// The fill amount is kept in range here, so drawing never sees a bad fraction.
#include "engine/ui/Image.h"

#include "engine/ui/ClampUnit.h"

namespace pr {

void Image::setFill(float f) {
    fill_ = clampUnit(f);
}

}  // namespace pr
