// Told after every durable write of the game's store, for a platform whose files must be carried to lasting storage.
#pragma once

namespace pr {

class StoreSync {
public:
    // After a replaced file or an append has reached the file system; never blocks.
    static void afterWrite();
};

}  // namespace pr
