// The last frames' own times (step and draw), for the page's status: their median, and the longest of the first ones.
#pragma once

#include <array>
#include <cstddef>

namespace pr {

class FrameTimes {
public:
    static constexpr std::size_t kKept = 120;

    void add(double ms);
    // The median of the last kKept frames (all of them while there are fewer); 0 before the first.
    double median() const;
    std::size_t count() const { return count_; }
    // The longest of the first kKept frames, and which one it was (from 1): start-up's worst stall.
    double longestEarly() const { return longestEarly_; }
    std::size_t longestEarlyFrame() const { return longestEarlyFrame_; }

private:
    std::array<double, kKept> ring_{};
    std::size_t count_ = 0;
    double longestEarly_ = 0;
    std::size_t longestEarlyFrame_ = 0;
};

}  // namespace pr
