// The flags live in the engine, so a new engine starts with the initial values.
#include "state/AdFlags.h"

#include "engine/Engine.h"

namespace pr {

AdFlags& AdFlags::current() {
    return Engine::get().slot<AdFlags>();
}

}  // namespace pr
