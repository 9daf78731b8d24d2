// A marker whose one flag is cleared when it starts.
#include "gameplay/Ponit.h"

#include "engine/ClassRegistry.h"

namespace pr {

void Ponit::onFirstFrame() {
    Assigned = false;
}

PR_REGISTER(Ponit) {
    c.field("Assigned", &Ponit::Assigned);
}

}  // namespace pr
