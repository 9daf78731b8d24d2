// The node build has no browser to hand a link to, and its libc no posix_spawnp: the link is only noted.
#include "engine/os/LinkOpener.h"

#include "engine/Log.h"

namespace pr {

bool LinkOpener::open(const std::string& url) {
    Log::line("Not opening " + url + ": the node build has no browser");
    return false;
}

}  // namespace pr
