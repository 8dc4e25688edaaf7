// Physics and navigation at the game's scale: a frame with 200 agents (each carrying a trigger
// box, as the game's creatures do) and 500 trigger colliders around a character that moves every
// frame; and a bake of a 200 by 200 unit level with 100 obstacles. Both report the median of
// single frames or bakes as `median_ms`. The frame also reports the heap allocations of its timed
// frames (every malloc of the process, the libraries' included; bench/support/AllocationCounter.h):
// `allocs_per_frame` and `max_allocs_in_a_frame`; a timed frame that allocates fails it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/FrameSamples.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

// Builds a seeded level and times two things on it: whole engine frames with wandering agents,
// trigger colliders and a moving character, and the navigation bake alone. The level has to exist
// before the bake, and the bake has to succeed before agents are placed, because their positions
// and destinations are sampled from the mesh. During the frames Director keeps the load going by
// sending arrived agents elsewhere and pushing the character along. Both loops time each iteration
// themselves and pass the samples to Median.
constexpr int kObstacleLayer = 8;

BoxCollider* Box(Vector3 center, Vector3 size, int layer = 0, bool trigger = false) {
    auto o = SceneObject::Create("box");
    o->transform().SetPosition(center);
    o->SetLayer(layer);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// A 200 x 200 ground with 100 obstacle blocks of 1 to 4 units, fixed by the seed.
void BuildLevel() {
    // One unit thick and centred at -0.5, so the top surface lies at y = 0.
    Box({0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 100; ++i) {
        const Vector3 size(Random::Range(1.0f, 4.0f), Random::Range(1.0f, 3.0f), Random::Range(1.0f, 4.0f));
        // Half the height as the centre stands the block on the ground: a height of 3 is centred
        // at 1.5. Centres stay within 95 and half-widths within 2, so blocks reach 97 at most,
        // inside the ground's edge at 100.
        Box({Random::Range(-95.0f, 95.0f), size.y / 2, Random::Range(-95.0f, 95.0f)}, size, kObstacleLayer);
    }
}

NavMeshBuildSettings LevelSettings() {
    NavMeshBuildSettings s;
    // Layers are passed as a bit mask, so layer 8 becomes 1 << 8 = 256; the ground stays in layer
    // 0 and is not in the mask.
    s.obstacleLayers = 1u << kObstacleLayer;
    return s;
}

// A random point may miss the mesh, for example inside an obstacle, so up to ten are tried. If all
// of them miss, the result is the origin, which callers cannot tell from a hit.
Vector3 RandomPointOnMesh(float range) {
    NavMeshHit hit;
    for (int i = 0; i < 10; ++i)
        if (NavMesh::SamplePosition({Random::Range(-range, range), 0, Random::Range(-range, range)}, hit, 2.0f,
                                    NavMesh::AllAreas))
            return hit.position;
    return Vector3::zero();
}

// Sends every agent to a new random point when it has arrived; moves the character in a circle.
struct Director : Behaviour {
    std::vector<NavMeshAgent*> agents;
    // Used without a null check in OnUpdate, so it has to be set before the first frame runs.
    CharacterController* character = nullptr;
    float angle = 0;
    void OnUpdate() override {
        // Agents stop short of their target, so arrival is judged against the stopping distance
        // plus a small margin: with a distance of 2, a new target is picked at 2.1 or less.
        for (NavMeshAgent* agent : agents)
            if (agent->remainingDistance() <= agent->stoppingDistance() + 0.1f)
                agent->SetDestination(RandomPointOnMesh(60));
        // At radius 30 a step of 0.01 radians moves the target about 0.3 units a frame, and a full
        // circle takes about 628 frames.
        angle += 0.01f;
        const Vector3 target(30 * std::cos(angle), 0, 30 * std::sin(angle));
        const Vector3 here = character->transform().position();
        // Measured from where the character really is, not from the previous target, so a step cut
        // short by a collision is made up in later frames.
        const Vector3 step = Vector3(target.x - here.x, 0, target.z - here.z);
        // The small downward part applies only while the character is off the ground, to bring it
        // back down.
        character->Move(step + Vector3(0, character->isGrounded() ? 0.0f : -0.2f, 0));
    }
};

void BM_FrameWithAgentsAndTriggers(benchmark::State& state) {
    LogCapture quiet;
    EngineOptions options;
    options.seed = 7;
    Engine engine(options);
    RegisterNavigationTypes();
    engine.StartUp();
    BuildLevel();
    if (!NavMesh::Bake(LevelSettings())) {
        state.SkipWithError("the level did not bake");
        return;
    }
    for (int i = 0; i < 500; ++i) {
        const Vector3 at(Random::Range(-60.0f, 60.0f), 0.5f, Random::Range(-60.0f, 60.0f));
        if (i % 2) {
            Box(at, {1, 1, 1}, 0, true);
        } else {
            auto o = SceneObject::Create("pickup");
            o->transform().SetPosition(at);
            o->AddComponent<SphereCollider>()->SetIsTrigger(true);
        }
    }
    auto* director = SceneObject::Create("director")->AddComponent<Director>();
    for (int i = 0; i < 200; ++i) {
        auto o = SceneObject::Create("creature");
        o->transform().SetPosition(RandomPointOnMesh(60));
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->SetStoppingDistance(2);
        agent->SetAvoidancePriority(i % 100);
        auto form = SceneObject::Create("form");
        form->transform().SetParent(&o->transform(), false);
        form->transform().SetLocalPosition({0, 0.5f, 0});
        form->AddComponent<BoxCollider>()->SetIsTrigger(true);
        director->agents.push_back(agent);
    }
    auto player = SceneObject::Create("player");
    player->transform().SetPosition({30, 0.01f, 0});
    director->character = player->AddComponent<CharacterController>();
    director->character->SetCenter({0, 1, 0});
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60);

    bench::TimeSteadyFrames(
        state, [&] { engine.RunFrame(1.0 / 60); }, "a steady frame of agents and triggers allocated", 100000);
}
BENCHMARK(BM_FrameWithAgentsAndTriggers)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Bake200x200With100Obstacles(benchmark::State& state) {
    LogCapture quiet;
    EngineOptions options;
    options.seed = 7;
    Engine engine(options);
    RegisterNavigationTypes();
    engine.StartUp();
    BuildLevel();
    std::vector<double> bakes;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!NavMesh::Bake(LevelSettings())) state.SkipWithError("the level did not bake");
        bakes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = bench::Median(bakes);
}
BENCHMARK(BM_Bake200x200With100Obstacles)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
