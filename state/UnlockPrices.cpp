// Pendulum prices rise with the index, so the first one out of reach is the next unlock.
#include "state/UnlockPrices.h"

namespace pr {

int UnlockPrices::nextLocked(int balance) {
    for (int k = 0; k < kCount; ++k)
        if (balance < kPrices[k]) return k;
    return -1;
}

}  // namespace pr
