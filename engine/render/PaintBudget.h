// Paints pictures on the main thread within a share of each frame, for builds whose pictures cannot be painted on
// workers: what does not fit in this frame's share goes on in the next.
#pragma once

#include <functional>
#include <vector>

namespace pr {

class Texture;

class PaintBudget {
public:
    // Milliseconds from some fixed moment.
    using Clock = std::function<double()>;

    // Each frame paints until MS milliseconds have gone by CLOCK (the steady clock when empty).
    explicit PaintBudget(double ms, Clock clock = {});

    // Paints the PICTURES that have no pixels yet, in order, until this frame's share is spent (at least one band);
    // true when all of them are made.
    bool paint(const std::vector<const Texture*>& pictures);
    double ms() const { return ms_; }

private:
    double ms_;
    Clock clock_;
};

}  // namespace pr
