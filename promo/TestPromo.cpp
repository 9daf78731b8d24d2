// The test behaviour's registration.
#include "promo/TestPromo.h"

#include "engine/ClassRegistry.h"

namespace pr {

PR_REGISTER(TestPromo) {
    c.op("Show", &TestPromo::Show);
}

}  // namespace pr
