// Registers the barhide marker so scene objects can carry it.
#include "gameplay/barhide.h"

#include "engine/ClassRegistry.h"

namespace pr {

PR_REGISTER(barhide) {}

}  // namespace pr
