// Loading (parsing and checking) and instantiating an object template of 2,000 objects: a root
// with 40 groups of 49 children, every object with a behaviour of six fields including a
// reference to its parent and one to the root's transform, every other one with a second
// component. Also the copy of the same hierarchy from a live object.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/AssetsTypes.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace {

using namespace platform;

// Times parsing a generated template text into a Prefab, instantiating it, doing both together,
// copying a live instance, and loading a scene file through to engine shutdown. The template text
// names its components by their registered names, so a World, whose engine initialiser calls
// Register, has to exist before that text is parsed. The template benchmarks destroy their copies
// with the clock stopped; the scene benchmarks keep teardown in the measured time.
class Spinner : public Behaviour {
public:
    float speed = 0;
    Vector3 axis;
    int phase = 0;
    std::string label;
    Ref<SceneObject> parent;
    Ref<Transform> root;
};

class Tint : public Component {
public:
    Color color;
    std::vector<float> weights;
};

// The static initialiser runs its lambda on the first call only, so each World can call this
// without registering the types twice.
void Register() {
    static const bool done = [] {
        RegisterAssetsTypes();
        // The field names are the keys that TemplateText writes for this component, so a rename
        // has to be made in both places.
        RegisterType<Spinner, Behaviour>("Bench.Spinner").Fields([](Spinner& s, FieldVisitor& v) {
            v("speed", s.speed);
            v("axis", s.axis);
            v("phase", s.phase);
            v("label", s.label);
            v("parent", s.parent);
            v("root", s.root);
        });
        RegisterType<Tint, Component>("Bench.Tint").Fields([](Tint& t, FieldVisitor& v) {
            v("color", t.color);
            v("weights", t.weights);
        });
        return true;
    }();
    (void)done;
}

// Ids run from 1 in the order written: the root is 1, the first group 2 with children 3 to 51, the
// second group 52. The 40 groups of 1 + 49 objects end at id 2001.
std::string TemplateText() {
    std::string text = "{\"objects\": [\n";
    int id = 1;
    auto object = [&](int parent) {
        int self = id++;
        std::string o = "{\"id\": " + std::to_string(self) + ", \"name\": \"Node" + std::to_string(self) + "\"";
        // Ids start at 1, which leaves 0 free to mean no parent; only the root passes it.
        if (parent) o += ", \"parent\": " + std::to_string(parent);
        o += ", \"transform\": {\"position\": [" + std::to_string(self % 7) + ".5, 0, " + std::to_string(self % 5) +
             "], \"rotation\": [0, " + std::to_string(self % 360) + ", 0]}";
        // The root has no parent to refer to, so its parent field points back at itself, id 1.
        o += ", \"components\": [{\"type\": \"Bench.Spinner\", \"speed\": 1.25, \"axis\": [0, 1, 0], \"phase\": " +
             std::to_string(self) +
             ", \"label\": \"spin\", \"parent\": {\"ref\": " + std::to_string(parent ? parent : 1) +
             "}, \"root\": {\"ref\": 1}}";
        if (self % 2 == 0) o += ", {\"type\": \"Bench.Tint\", \"color\": [1, 0.5, 0.25, 1], \"weights\": [0.5, 0.5]}";
        o += "]}";
        if (self > 1) text += ",\n";
        text += o;
        return self;
    };
    object(0);
    for (int g = 0; g < 40; ++g) {
        int group = object(1);
        for (int c = 0; c < 49; ++c) object(group);
    }
    return text + "\n]}";
}

// The log capture is declared before the engine, so it is in place while the engine is built and
// is destroyed after it. Register runs inside the engine's initialiser, ahead of the Engine
// constructor.
struct World {
    LogCapture quiet;
    Engine engine{[] {
        Register();
        EngineOptions options;
        options.seed = 1;
        return options;
    }()};
    World() { engine.StartUp(); }
};

void BM_ParseTemplate2000(benchmark::State& state) {
    World world;
    std::string text = TemplateText();
    for (auto _ : state) {
        std::string error;
        auto prefab = Prefab::Parse(text, "Bench.prefab.json", error);
        if (!prefab) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(prefab.get());
        state.PauseTiming();
        // Emptied while the clock is stopped; left to the end of the loop body, the release would
        // fall after ResumeTiming and count as parsing.
        prefab = none;
        state.ResumeTiming();
    }
}

void BM_InstantiateTemplate2000(benchmark::State& state) {
    World world;
    std::string error;
    auto prefab = Prefab::Parse(TemplateText(), "Bench.prefab.json", error);
    for (auto _ : state) {
        auto copy = Instantiate(prefab);
        state.PauseTiming();
        Object::DestroyImmediate(copy.get());
        state.ResumeTiming();
    }
}

void BM_LoadAndInstantiateTemplate2000(benchmark::State& state) {
    World world;
    std::string text = TemplateText();
    for (auto _ : state) {
        std::string error;
        auto prefab = Prefab::Parse(text, "Bench.prefab.json", error);
        auto copy = Instantiate(prefab);
        state.PauseTiming();
        Object::DestroyImmediate(copy.get());
        copy = none;
        prefab = none;  // unloading is not part of loading
        state.ResumeTiming();
    }
}

void BM_InstantiateLive2000(benchmark::State& state) {
    World world;
    std::string error;
    auto prefab = Prefab::Parse(TemplateText(), "Bench.prefab.json", error);
    // The source is itself an instance, made once outside the timed loop, so the iterations time
    // only the copy.
    auto original = Instantiate(prefab);
    for (auto _ : state) {
        auto copy = Instantiate(original);
        state.PauseTiming();
        Object::DestroyImmediate(copy.get());
        state.ResumeTiming();
    }
}

// A scene file of N objects: all roots, or chains 250 deep. Each iteration parses and creates it in a
// fresh engine and shuts that engine down, the teardown at quit.
std::string SceneText(int objects, int chain) {
    std::string text = "{\"objects\": [";
    for (int id = 1; id <= objects; ++id) {
        if (id > 1) text += ", ";
        text += "{\"id\": " + std::to_string(id);
        // An object hangs from the id before it unless it starts a chain. With a chain of 250, ids
        // 1 and 251 are roots and 250 has parent 249; with 1 the remainder is 0 for every id, so
        // all are roots. The chain length must not be 0.
        if ((id - 1) % chain != 0) text += ", \"parent\": " + std::to_string(id - 1);
        text += "}";
    }
    return text + "]}";
}

// World is built inside the loop, so engine start-up is timed along with parsing, creation and
// shutdown.
void LoadAndTearDown(benchmark::State& state, int chain) {
    const int objects = static_cast<int>(state.range(0));
    const std::string text = SceneText(objects, chain);
    for (auto _ : state) {
        World world;
        std::string error;
        auto file = SceneFile::Parse(text, "Bench.scene.json", SceneFile::Kind::Scene, error);
        if (!file) state.SkipWithError(error.c_str());
        file->Create();
        world.engine.Shutdown();
    }
    state.SetComplexityN(objects);
}

void BM_SceneOfRootsLoadAndTeardown(benchmark::State& state) {
    LoadAndTearDown(state, 1);
}
void BM_SceneOfChainsLoadAndTeardown(benchmark::State& state) {
    LoadAndTearDown(state, 250);
}

BENCHMARK(BM_SceneOfRootsLoadAndTeardown)
    ->Arg(12500)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// The depth stays at 250 while the number of chains grows from 50 to 200 to 800, so the linear fit
// is over object count alone.
BENCHMARK(BM_SceneOfChainsLoadAndTeardown)
    ->Arg(12500)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ParseTemplate2000)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_InstantiateTemplate2000)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_LoadAndInstantiateTemplate2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_InstantiateLive2000)->Unit(benchmark::kMillisecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
