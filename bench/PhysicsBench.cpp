// One physics step over a road of moving cars and fixed trigger gates, at growing collider counts.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace pr;

// Lanes across x, the road along z; the road grows with N so the density stays that of a real level.
constexpr float kLanes[] = {-4.5f, -1.5f, 1.5f, 4.5f};
constexpr float kSpacing = 10.0f;

void buildRoad(Engine& eng, int n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-2.0f, 2.0f);
    std::uniform_real_distribution<float> turn(-10.0f, 10.0f);
    for (int i = 0; i < n; ++i) {
        const int lane = i % 4;
        const float z = float(i / 4) * kSpacing + jitter(rng);
        SceneObject* o = eng.world().createObject("Thing");
        auto* box = o->addComponent<BoxCollider>();
        if (i % 10 == 0) {
            // A gate across the lane, fixed to the road.
            o->transform().setLocalPosition({kLanes[lane], 1, z});
            box->size = {3, 2, 1};
            box->isTrigger = true;
        } else {
            o->transform().setLocalPosition({kLanes[lane], 0.75f, z});
            o->transform().setLocalEuler({0, turn(rng), 0});
            box->size = {2, 1.5f, 4};
            if (i % 3 == 0) {
                // Lanes drive at different speeds, so the sweep order keeps changing a little.
                auto* body = o->addComponent<Rigidbody>();
                body->velocity = {0, 0, 4.0f + 3.0f * float(lane)};
            }
        }
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    EngineOptions opt;
    opt.assetRoot = PR_ASSET_DIR;
    Engine eng(opt);
    const int n = static_cast<int>(state.range(0));
    buildRoad(eng, n);
    PhysicsWorld& physics = eng.physics();
    physics.step(physics.fixedStep());
    double contacts = 0;
    for (auto _ : state) {
        physics.step(physics.fixedStep());
        contacts += double(physics.contactCount());
    }
    state.counters["colliders"] = double(n);
    state.counters["contacts"] = benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
    state.counters["perCollider"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
