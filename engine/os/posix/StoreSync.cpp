// On a desktop the fsync that came before has already made the write last: nothing more to do.
#include "engine/os/StoreSync.h"

namespace pr {

void StoreSync::afterWrite() {}

}  // namespace pr
