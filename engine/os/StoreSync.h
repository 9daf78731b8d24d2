// Makes the store's writes last where the file system alone does not: called after every durable write.
#pragma once

namespace pr {

class StoreSync {
public:
    static void afterWrite();
};

}  // namespace pr
