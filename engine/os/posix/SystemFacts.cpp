// The system's name from uname, its memory from /proc/meminfo.
#include "engine/os/SystemFacts.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace pr {

std::string SystemFacts::osDescription() {
    utsname u{};
    if (::uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

// MemTotal is in kB.
int SystemFacts::memoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        long long kb = 0;
        if (fields >> name >> kb && name == "MemTotal:") return static_cast<int>(kb / 1024);
    }
    return 0;
}

}  // namespace pr
