// Registers the uipendulum marker so scene objects can carry it.
#include "gameplay/uipendulum.h"

#include "engine/ClassRegistry.h"

namespace pr {

PR_REGISTER(uipendulum) {}

}  // namespace pr
