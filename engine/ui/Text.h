// A line or block of text drawn in a widget's rectangle.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace pr {

class Text : public Component {
public:
    std::string text;
    int fontSize = 14;
    Color color;
    // Where the text sits in its rectangle, e.g. "center", "upperLeft"; read by the drawing code.
    std::string alignment = "center";
};

}  // namespace pr
