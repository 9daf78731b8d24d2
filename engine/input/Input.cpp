// Key names as scripts and the window front end write them.
#include "engine/input/Input.h"

#include <cctype>

namespace pr {

int Input::parseKeyName(const std::string& name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::tolower(static_cast<unsigned char>(name[0]));
    if (name == "Space") return Key::Space;
    if (name == "Escape") return Key::Escape;
    if (name == "Return") return Key::Return;
    if (name == "F11") return Key::F11;
    return -1;
}

}  // namespace pr
