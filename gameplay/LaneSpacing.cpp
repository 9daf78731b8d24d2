// Each car is placed once when it reappears at the back of its lane, before it comes into the pendulum's reach.
#include "gameplay/LaneSpacing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ClassRegistry.h"
#include "engine/SceneObject.h"
#include "gameplay/LaneMover.h"

namespace pr {

namespace {
// A car sunk below the road (a caught money bag) no longer takes part in the traffic.
constexpr float kBelowRoad = -1.0f;
// A car is held back at most this far, so a crowded road never stalls one for good.
constexpr float kLongestHold = 120.0f;
constexpr int kMostMoves = 24;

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

void LaneSpacing::onFrame() {
    std::vector<const SceneObject*> atBack;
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
    placed_ = std::move(atBack);
}

float LaneSpacing::placeFor(const SceneObject& car, float x) const {
    const float v = speedOf(car);
    const float limit = x + kLongestHold;
    for (int move = 0; move < kMostMoves; ++move) {
        float need = x;
        for (const Ref<SceneObject>& other : cars) {
            if (!other || other.get() == &car || !onRoad(*other)) continue;
            const float ox = other->transform().position().x;
            if (std::abs(x - ox) < gap) need = std::max(need, ox + gap);
        }
        if (v > 0.0f)
            for (const Ref<SceneObject>& other : beside) {
                if (!other || !onRoad(*other) || good(*other) == good(car)) continue;
                const float ov = speedOf(*other);
                const float ox = other->transform().position().x;
                if (ov <= 0.0f || ox < strikeX) continue;
                const float theirs = (ox - strikeX) / ov;
                const float mine = (x - strikeX) / v;
                if (std::abs(mine - theirs) < apart) need = std::max(need, strikeX + v * (theirs + apart));
            }
        if (need == x) return x;
        if (need > limit) return x;
        x = need;
    }
    return x;
}

PR_REGISTER(LaneSpacing) {
    c.field("cars", &LaneSpacing::cars)
        .field("beside", &LaneSpacing::beside)
        .field("back", &LaneSpacing::back)
        .field("strikeX", &LaneSpacing::strikeX)
        .field("gap", &LaneSpacing::gap)
        .field("apart", &LaneSpacing::apart);
}

}  // namespace pr
