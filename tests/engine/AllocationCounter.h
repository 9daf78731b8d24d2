// Counts the allocations made on the calling thread between start and stop, for tests of frames that must not allocate.
#pragma once

namespace pr::test {

class AllocationCounter {
public:
    static void start();
    // The allocations since start.
    static long stop();
};

}  // namespace pr::test
