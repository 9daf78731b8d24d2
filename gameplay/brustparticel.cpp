// Registers the brustparticel marker so scene objects can carry it.
#include "gameplay/brustparticel.h"

#include "engine/ClassRegistry.h"

namespace pr {

PR_REGISTER(brustparticel) {}

}  // namespace pr
