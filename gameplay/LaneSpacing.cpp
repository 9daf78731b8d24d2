// Each car is placed once when it reappears at the back of its lane, before it comes into the pendulum's reach.
#include "gameplay/LaneSpacing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "gameplay/LaneMover.h"

namespace pr {

namespace {
// A car sunk below the road (a caught money bag) no longer takes part in the traffic.
constexpr float kBelowRoad = -1.0f;
// A car is held back at most this far, so a crowded road never stalls one for good.
constexpr float kLongestHold = 160.0f;
constexpr int kMostMoves = 48;
// A car just past the strike line still counts as being at it.
constexpr float kJustPast = 3.0f;

bool onRoad(const SceneObject& car) {
    return car.activeInHierarchy() && car.transform().position().y > kBelowRoad;
}

bool good(const SceneObject& car) {
    return car.tag == "finish" || car.tag == "100coins";
}

float speedOf(const SceneObject& car) {
    const auto* mover = car.getComponent<LaneMover>();
    return mover ? mover->sped : 0.0f;
}
}  // namespace

void LaneSpacing::onFirstFrame() {
    start_ = now();
    // The cars the scene starts with keep the same distances, nearest first, before anyone sees them move.
    std::vector<SceneObject*> order;
    for (const Ref<SceneObject>& ref : cars)
        if (ref && onRoad(*ref)) order.push_back(ref.get());
    std::sort(order.begin(), order.end(), [](const SceneObject* a, const SceneObject* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    for (SceneObject* car : order) {
        Vec3 p = car->transform().position();
        p.x = placeFor(*car, p.x);
        car->transform().setPosition(p);
    }
}

bool LaneSpacing::switchesBefore(double t) const {
    const double from = now();
    return std::any_of(switches.begin(), switches.end(), [&](float at) { return at > from && at < t; });
}

double LaneSpacing::now() const {
    return Engine::get().time().time();
}

void LaneSpacing::onFrame() {
    // Kept between frames, so a steady frame allocates nothing.
    std::vector<const SceneObject*>& atBack = atBack_;
    atBack.clear();
    for (const Ref<SceneObject>& ref : cars) {
        SceneObject* car = ref.get();
        if (!car || !onRoad(*car) || car->transform().position().x < back) continue;
        atBack.push_back(car);
        if (std::find(placed_.begin(), placed_.end(), car) != placed_.end()) continue;
        Vec3 p = car->transform().position();
        const float x = placeFor(*car, p.x);
        if (x != p.x) {
            p.x = x;
            car->transform().setPosition(p);
        }
    }
    placed_.swap(atBack);
}

double LaneSpacing::arrival(float x, float v) const {
    // Drive through the speed-ups one period at a time until the distance is covered.
    double t = now();
    double left = x - strikeX;
    if (left <= 0.0 || v <= 0.0f) return t + left / std::max(v, 1.0f);
    double speed = v;
    for (int i = 0; i < 64 && speedUpEvery > 0.0f; ++i) {
        const double periods = std::floor((t - start_) / speedUpEvery) + 1.0;
        const double next = start_ + periods * speedUpEvery;
        if (left <= speed * (next - t)) break;
        left -= speed * (next - t);
        t = next;
        speed += speedUpBy;
    }
    return t + left / speed;
}

float LaneSpacing::standFor(double t, float v) const {
    double from = now();
    double dist = 0.0;
    double speed = v;
    for (int i = 0; i < 64 && speedUpEvery > 0.0f && from < t; ++i) {
        const double periods = std::floor((from - start_) / speedUpEvery) + 1.0;
        const double next = std::min(t, start_ + periods * speedUpEvery);
        dist += speed * (next - from);
        if (next >= t) return strikeX + static_cast<float>(dist);
        from = next;
        speed += speedUpBy;
    }
    return strikeX + static_cast<float>(dist + speed * std::max(0.0, t - from));
}

float LaneSpacing::laneGapFrom(const SceneObject& car, float x) const {
    float to = x;
    for (const Ref<SceneObject>& other : cars) {
        if (!other || other.get() == &car || !onRoad(*other)) continue;
        const float ox = other->transform().position().x;
        if (std::abs(x - ox) < gap) to = std::max(to, ox + gap);
    }
    return to;
}

float LaneSpacing::placeFor(const SceneObject& car, float x) const {
    const float v = speedOf(car);
    if (v <= 0.0f) return x;
    const float start = x;
    const float limit = x + kLongestHold;
    // Faster traffic and a faster swing need less time between the two kinds.
    const double need = apart * baseSpeed / v;
    const double needTargets = targetsApart * baseSpeed / v;
    for (int move = 0; move < kMostMoves; ++move) {
        float to = laneGapFrom(car, x);
        const double mine = arrival(x, v);
        // Two targets need a whole swing between them, so the pendulum can strike one, then the other.
        if (car.tag == "finish")
            for (const auto* list : {&cars, &beside})
                for (const Ref<SceneObject>& other : *list) {
                    if (!other || other.get() == &car || !onRoad(*other) || other->tag != "finish") continue;
                    const float ox = other->transform().position().x;
                    const float ov = speedOf(*other);
                    if (ov <= 0.0f || ox < strikeX - kJustPast) continue;
                    const double theirs = arrival(ox, ov);
                    if (std::abs(mine - theirs) < needTargets) to = std::max(to, standFor(theirs + needTargets, v));
                }
        for (const Ref<SceneObject>& other : beside) {
            if (!other || !onRoad(*other)) continue;
            const float ox = other->transform().position().x;
            const float ov = speedOf(*other);
            if (ov <= 0.0f || ox < strikeX - kJustPast) continue;
            const double theirs = arrival(ox, ov);
            // A car that reaches the line after a coming switch may be of either kind by then.
            const bool unknown = switchesBefore(std::max(mine, theirs));
            if (!unknown && good(*other) == good(car)) continue;
            const double least = unknown ? std::max(need, needTargets) : need;
            if (std::abs(mine - theirs) < least) to = std::max(to, standFor(theirs + least, v));
        }
        // The hazard keeps its own pace, so the time kept from it does not shorten as the lanes speed up.
        const double fromHazard = std::max(need, static_cast<double>(hazardApart));
        if (good(car) && hazardEvery > 0.0f && mine > hazardFirst - fromHazard) {
            const double k = std::round((mine - hazardFirst) / hazardEvery);
            const double h = hazardFirst + std::max(0.0, k) * hazardEvery;
            if (std::abs(mine - h) < fromHazard) to = std::max(to, standFor(h + fromHazard, v));
        }
        for (const float at : switches)
            if (mine > at - switchBefore && mine < at + switchAfter) to = std::max(to, standFor(at + switchAfter, v));
        if (to <= x) return x;
        if (to > limit) break;
        x = to;
    }
    // No place keeps every distance: keep at least the lane's own gap.
    x = start;
    for (int move = 0; move < kMostMoves; ++move) {
        float to = laneGapFrom(car, x);
        if (to <= x) break;
        x = to;
    }
    return x;
}

PR_REGISTER(LaneSpacing) {
    c.field("cars", &LaneSpacing::cars)
        .field("beside", &LaneSpacing::beside)
        .field("back", &LaneSpacing::back)
        .field("strikeX", &LaneSpacing::strikeX)
        .field("gap", &LaneSpacing::gap)
        .field("apart", &LaneSpacing::apart)
        .field("targetsApart", &LaneSpacing::targetsApart)
        .field("baseSpeed", &LaneSpacing::baseSpeed)
        .field("hazardFirst", &LaneSpacing::hazardFirst)
        .field("hazardEvery", &LaneSpacing::hazardEvery)
        .field("hazardApart", &LaneSpacing::hazardApart)
        .field("switches", &LaneSpacing::switches)
        .field("switchBefore", &LaneSpacing::switchBefore)
        .field("switchAfter", &LaneSpacing::switchAfter)
        .field("speedUpEvery", &LaneSpacing::speedUpEvery)
        .field("speedUpBy", &LaneSpacing::speedUpBy);
}

}  // namespace pr
