// A whole texture drawn in a widget's rectangle, tinted; for pictures that are not sprites.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace pr {

class RawImage : public Component {
public:
    std::shared_ptr<Texture> texture;
    Color color;
};

}  // namespace pr
