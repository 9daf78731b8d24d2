// One band past the share at most: a band is the smallest piece a picture is painted in.
#include "engine/render/PaintBudget.h"

#include <cassert>
#include <chrono>
#include <utility>

#include "engine/render/Texture.h"

namespace pr {

namespace {
double steadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

PaintBudget::PaintBudget(double ms, Clock clock) : ms_(ms), clock_(clock ? std::move(clock) : Clock(steadyMs)) {
    assert(ms > 0 && "a painting budget needs some time");
}

bool PaintBudget::paint(const std::vector<const Texture*>& pictures) {
    const double start = clock_();
    auto timeLeft = [&] { return clock_() - start < ms_; };
    bool all = true, spent = false;
    for (const Texture* t : pictures) {
        if (!t || t->pixelsMade()) continue;
        if (spent || !t->paintSome(timeLeft)) {
            all = false;
            spent = true;
            continue;
        }
        spent = !timeLeft();
    }
    return all;
}

}  // namespace pr
