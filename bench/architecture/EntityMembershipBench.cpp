// The cost of entity membership: 5,000 entities served by 20 entity systems, with one component
// toggled on 100 entities per frame (each change recomputed once at the end of the frame and
// announced to every system), against the same world left idle, and against the same number of
// objects and behaviours without the entity library (what the engine's callbacks cost by themselves).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/EntityComponent.h"
#include "architecture/ecs/OnEntitySystem.h"
#include "architecture/ecs/SystemAttributes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace {

using namespace platform;
using namespace Tessaly::Core;

constexpr int kEntities = 5000;
constexpr int kToggledPerFrame = 100;
// Must match the number of entries listed in ComponentOf: std::type_index has no default
// constructor, so a larger value would not compile there.
constexpr int kComponentClasses = 5;

template <int N>
class CBench : public EntityComponent<CBench<N>> {};

// System K requires class K % 5; systems 10 and up also exclude class (K + 1) % 5.
template <int K>
class ESBench : public OnEntitySystem {
protected:
    void OnEntityRegistered(Entity&) override { ++joins; }
    void OnEntityUnregistered(Entity&) override { ++leaves; }

public:
    // Each K has its own pair of counters. They are static, so they run on from one World to the
    // next.
    static inline long joins = 0;
    static inline long leaves = 0;
};

template <int N>
std::type_index Component() {
    return typeid(CBench<N>);
}
// Maps a run-time index to a component class, which typeid on a template argument alone cannot do.
// The index must be 0 to 4; the callers ensure this with a remainder.
std::type_index ComponentOf(int n) {
    static const std::type_index types[kComponentClasses] = {Component<0>(), Component<1>(), Component<2>(),
                                                             Component<3>(), Component<4>()};
    return types[n];
}

// System 3 requires class 3; system 13 requires class 3 and excludes class 4; system 14 requires
// class 4 and, by wrapping round, excludes class 0.
template <int K>
void RegisterSystem() {
    auto builder = RegisterType<ESBench<K>, OnEntitySystem>("Bench.ESBench" + std::to_string(K));
    builder.Attribute(OnEntitiesWithComponents{{ComponentOf(K % kComponentClasses)}});
    if (K >= 10) builder.Attribute(OnEntitiesWithoutComponents{{ComponentOf((K + 1) % kComponentClasses)}});
}

template <int... K>
void RegisterSystems(std::integer_sequence<int, K...>) {
    (RegisterSystem<K>(), ...);
}
// The comma fold adds the systems in ascending order of K. The sequence should be the one given to
// RegisterSystems, so that each system added has its attributes.
template <int... K>
void AddSystems(SceneObject& object, std::integer_sequence<int, K...>) {
    (object.AddComponent<ESBench<K>>(), ...);
}
template <int... N>
void RegisterComponents(std::integer_sequence<int, N...>) {
    (RegisterType<CBench<N>, EntityComponent<>>("Bench.CBench" + std::to_string(N)), ...);
}

struct World {
    LogCapture quiet;
    Engine engine{Options()};
    std::vector<Ref<SceneObject>> entities;
    std::vector<CBench<0>*> toggled;

    // Called from the engine member's initialiser, so the types are registered before the engine
    // is constructed.
    static EngineOptions Options() {
        RegisterArchitectureTypes();
        // Several benchmarks in one process call this, and the static limits the registration to
        // the first call.
        static const bool registered = [] {
            RegisterComponents(std::make_integer_sequence<int, kComponentClasses>());
            RegisterSystems(std::make_integer_sequence<int, 20>());
            return true;
        }();
        (void)registered;
        EngineOptions options;
        options.seed = 1;
        return options;
    }
    World() {
        engine.StartUp();
        auto systems = SceneObject::Create("Systems");
        AddSystems(*systems, std::make_integer_sequence<int, 20>());
        // Every entity has classes 0, 1 and 2; the 2,500 odd ones also have class 3, and the 1,667
        // multiples of 3 have class 4. Entity 2 therefore has three components and entity 3 all
        // five.
        for (int i = 0; i < kEntities; ++i) {
            auto object = SceneObject::Create("Entity");
            toggled.push_back(object->AddComponent<CBench<0>>());
            object->AddComponent<CBench<1>>();
            object->AddComponent<CBench<2>>();
            if (i % 2) object->AddComponent<CBench<3>>();
            if (i % 3 == 0) object->AddComponent<CBench<4>>();
            entities.push_back(object);
        }
        engine.RunFrame(1.0 / 60);  // the components start and every entity joins its systems
    }
};

void BM_EntityMembershipToggling(benchmark::State& state) {
    World world;
    size_t window = 0;
    for (auto _ : state) {
        for (int i = 0; i < kToggledPerFrame; ++i) {
            // The window moves on by 100 each frame and wraps after 50 frames, so one pass
            // disables the components and the next enables them again. Systems 0, 5, 10 and 15
            // require class 0, and 14 and 19 exclude it. Systems 10 and 15 also exclude class 1,
            // which every entity has, so a toggle changes membership only in 0 and 5 and, for
            // entities with class 4, in 14 and 19.
            CBench<0>* component = world.toggled[(window + static_cast<size_t>(i)) % world.toggled.size()];
            component->SetEnabled(!component->enabled());
        }
        window += kToggledPerFrame;
        world.engine.RunFrame(1.0 / 60);
    }
}
BENCHMARK(BM_EntityMembershipToggling)->Unit(benchmark::kMicrosecond);

void BM_EntityMembershipIdle(benchmark::State& state) {
    World world;
    for (auto _ : state) world.engine.RunFrame(1.0 / 60);
    // Gives time per entity and frame: a frame of 1 ms over 5,000 entities shows as 0.2
    // microseconds.
    state.counters["per_entity"] = benchmark::Counter(static_cast<double>(state.iterations()) * kEntities,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EntityMembershipIdle)->Unit(benchmark::kMicrosecond);

struct Plain : Behaviour {};

void BM_SameBehavioursWithoutEntities(benchmark::State& state) {
    LogCapture quiet;
    Engine engine(World::Options());
    engine.StartUp();
    auto systems = SceneObject::Create("Systems");
    // Stand for the 20 systems of World, on a single object as there.
    for (int k = 0; k < 20; ++k) systems->AddComponent<Plain>();
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < kEntities; ++i) {
        auto object = SceneObject::Create("Object");
        // Must follow the component pattern in World for the comparison to hold: object 2 gets 4
        // behaviours, object 1 gets 5 and object 3 gets 6, in all 24,167.
        const int behaviours = 4 + (i % 2 ? 1 : 0) + (i % 3 == 0 ? 1 : 0);  // the components and the Entity
        for (int b = 0; b < behaviours; ++b) object->AddComponent<Plain>();
        objects.push_back(object);
    }
    engine.RunFrame(1.0 / 60);
    for (auto _ : state) engine.RunFrame(1.0 / 60);
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * kEntities,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SameBehavioursWithoutEntities)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
