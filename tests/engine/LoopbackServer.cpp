// The loopback server's library comes from the system, built without the race checker: the checker cannot see its
// own locking and atomics, and reports its worker threads racing each other. Our code is checked as always.
#include "tests/engine/LoopbackServer.h"

#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
#endif
