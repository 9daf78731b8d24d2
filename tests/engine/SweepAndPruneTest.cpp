// The broadphase reports every overlapping pair of live boxes exactly once, however the boxes are laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/SweepAndPrune.h"

namespace pr::test {
namespace {

using Pair = std::pair<std::uint32_t, std::uint32_t>;

// Checks SweepAndPrune against a brute-force answer on generated box layouts. The builders return
// plain lists in which a box's index is also its id; swept runs them through a new sweep (insert,
// then refresh, then forEachOverlap), while everyPair compares the boxes two by two. Both give
// pairs with the smaller id first in ascending order, so the lists can be compared directly. The
// last test keeps one sweep through several refreshes instead.
struct Layout {
    const char* name;
    std::vector<Aabb> boxes;
};

Aabb box(float x, float y, float z, float hx, float hy, float hz) {
    return {{x - hx, y - hy, z - hz}, {x + hx, y + hy, z + hz}};
}

// Lanes of cars side by side, as full as a road in a crowd.
std::vector<Aabb> lanes(int laneCount, int carsPerLane) {
    std::vector<Aabb> out;
    for (int l = 0; l < laneCount; ++l)
        for (int c = 0; c < carsPerLane; ++c)
            out.push_back(box(5.0f + 3.5f * float(c) + 0.3f * float(l % 5), 0.75f, 12.0f + 3.0f * float(l), 1.8f, 0.55f,
                              0.9f + 0.6f * float(c % 4 == 0)));
    return out;
}

// C++ leaves open the order in which the arguments draw from rng, so one seed may give other boxes
// under another compiler. The tests allow for that, since the expected pairs come from the same
// boxes.
std::vector<Aabb> scatter(int n, float spread, float size, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> at(-spread, spread), half(0.05f, size);
    std::vector<Aabb> out;
    for (int i = 0; i < n; ++i) out.push_back(box(at(rng), at(rng) * 0.1f, at(rng), half(rng), half(rng), half(rng)));
    return out;
}

std::vector<Aabb> withGiants(std::vector<Aabb> boxes) {
    // Boxes reaching across every stripe and along the whole road.
    boxes.push_back(box(0, 0, 0, 500, 1, 500));
    boxes.push_back(box(40, 0.75f, 50, 1, 1, 400));
    boxes.push_back(box(40, 0.75f, 50, 400, 1, 1));
    return boxes;
}

std::vector<Pair> swept(const std::vector<Aabb>& boxes, const std::vector<bool>& live) {
    SweepAndPrune sweep;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) sweep.insert(i);
    // The callback writes the current box and returns a mask; 0 marks the box as not live, so no
    // pair may contain it.
    sweep.refresh([&](std::uint32_t id, Aabb& out) -> std::uint32_t {
        out = boxes[id];
        return live[id] ? 1u : 0u;
    });
    std::vector<Pair> pairs;
    sweep.forEachOverlap([&](const SweepAndPrune::Entry& a, const SweepAndPrune::Entry& b) {
        pairs.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
    });
    // Sorting drops the report order but keeps duplicates, so a pair reported twice still makes
    // the comparison fail.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// With i < j and both ascending, the pairs come out already sorted, as swept returns them.
std::vector<Pair> everyPair(const std::vector<Aabb>& boxes, const std::vector<bool>& live) {
    std::vector<Pair> pairs;
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j)
            if (live[i] && live[j] && boxes[i].overlaps(boxes[j])) pairs.emplace_back(i, j);
    return pairs;
}

TEST(SweepAndPrune, ReportsEveryOverlappingLivePairOnceInAnyLayout) {
    const std::vector<Layout> layouts = {
        {"few boxes", scatter(20, 5, 2, 1)},
        {"a crowd in lanes", lanes(25, 40)},
        {"a crowd in lanes with giants", withGiants(lanes(25, 40))},
        {"a loose scatter", scatter(600, 100, 2, 2)},
        {"a dense scatter", scatter(600, 10, 3, 3)},
        {"a scatter with giants", withGiants(scatter(400, 60, 1.5f, 4))},
        {"all in one place", std::vector<Aabb>(100, box(1, 1, 1, 0.5f, 0.5f, 0.5f))},
        {"touching edges only", lanes(10, 10)},
    };
    for (const Layout& layout : layouts) {
        for (int offEvery : {0, 3}) {
            std::vector<bool> live(layout.boxes.size(), true);
            // Zero must skip the loop, as a step of 0 would never end. With 3, ids 0, 3, 6 and so
            // on are off: the 100 identical boxes keep 66 live, giving 2145 pairs.
            if (offEvery)
                for (std::size_t i = 0; i < live.size(); i += offEvery) live[i] = false;
            const std::vector<Pair> found = swept(layout.boxes, live);
            EXPECT_EQ(found, everyPair(layout.boxes, live)) << layout.name << ", every " << offEvery << " off";
            EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << layout.name << ": a pair twice";
        }
    }
}

TEST(SweepAndPrune, StepsAfterTheCrowdMovedStillReportEveryPairOnce) {
    // The stripes are cut for the first layout and kept a while: the later ones must not lose or repeat a pair.
    const std::vector<std::vector<Aabb>> steps = {lanes(25, 40), scatter(1000, 300, 2, 5), scatter(1000, 8, 3, 6),
                                                  lanes(40, 25)};
    SweepAndPrune sweep;
    // Ids are inserted once, so each step needs as many boxes as the first: 25 x 40, 1000, 1000
    // and 40 x 25.
    for (std::uint32_t i = 0; i < steps[0].size(); ++i) sweep.insert(i);
    const std::vector<bool> live(steps[0].size(), true);
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const std::vector<Aabb>& boxes = steps[step];
        sweep.refresh([&](std::uint32_t id, Aabb& out) -> std::uint32_t {
            out = boxes[id];
            return 1u;
        });
        std::vector<Pair> pairs;
        sweep.forEachOverlap([&](const SweepAndPrune::Entry& a, const SweepAndPrune::Entry& b) {
            pairs.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
        });
        std::sort(pairs.begin(), pairs.end());
        EXPECT_EQ(pairs, everyPair(boxes, live)) << "step " << step;
    }
}

}  // namespace
}  // namespace pr::test
