// The cost of the animator step: N models of 20 bones, each bone with a rotation and a position
// channel of 31 keys, playing one looping state or cross-fading between two.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {

using namespace platform;

// Used both for the clip's curve paths and for the models' children, so every animated path finds
// its bone.
constexpr int kBones = 20;

// Builds a one-second loop whose keys lie 1/30 s apart and span one full period, so the last key
// equals the first and the loop has no jump. The phase gives two clips different values at the
// same time, so a fade between them has something to blend.
Ref<AnimationClip> MakeClip(const std::string& name, float phase) {
    auto clip = AnimationClip::Create(name);
    clip->SetWrapMode(WrapMode::Loop);
    for (int bone = 0; bone < kBones; ++bone) {
        const std::string path = "Bone" + std::to_string(bone);
        std::vector<Curve::Key> angle, lift;
        for (int k = 0; k <= 30; ++k) {
            const float t = k / 30.0f;
            angle.push_back({t, std::sin(6.2831853f * t + phase) * 30, 0, 0});
            lift.push_back({t, std::cos(6.2831853f * t + phase) * 0.1f, 0, 0});
        }
        // The three angle axes share one curve; with the lift that makes four curves per bone, 80
        // per clip.
        for (const char* axis : {".x", ".y", ".z"})
            clip->SetCurve(path, "Transform", std::string("localEulerAngles") + axis, Curve::Polyline(angle));
        clip->SetCurve(path, "Transform", "localPosition.y", Curve::Polyline(lift));
    }
    return clip;
}

void Run(benchmark::State& state, bool fading) {
    // Declared before the engine, and so destroyed after it: the capture is still in place while
    // the engine is torn down.
    LogCapture quiet;
    EngineOptions options;
    options.seed = 1;
    Engine engine(options);
    engine.StartUp();
    RegisterAnimationTypes();
    auto walk = MakeClip("walk", 0), run = MakeClip("run", 1);
    std::string error;
    // The resolver returns the clips built above and reads no files; any reference other than
    // "walk" gives the run clip.
    auto controller = AnimatorController::LoadFromJson(
        R"({ "layers": [ { "states": [ { "name": "Walk", "clip": "walk" }, { "name": "Run", "clip": "run" } ] } ] })",
        "bench.controller.json",
        [&](const std::string& reference, std::string&) { return reference == "walk" ? walk : run; }, error);
    const int count = static_cast<int>(state.range(0));
    std::vector<Ref<SceneObject>> models;
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        auto model = SceneObject::Create("Model");
        // The bones are direct children of the model, named as the clip paths name them.
        for (int bone = 0; bone < kBones; ++bone)
            SceneObject::Create("Bone" + std::to_string(bone))->transform().SetParent(&model->transform(), false);
        auto* animator = model->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        animators.push_back(animator);
        models.push_back(model);
    }
    // One frame runs before the timed loop, which keeps first-frame work out of the measurement.
    engine.RunFrame(1.0 / 60);
    // Counts frames for the fades. 600 frames of 1/60 s are 10 s, so a new fade starts as the last
    // one ends. The counter is already incremented when the target is chosen: 1 gives "Run", 601
    // gives "Walk" and 1201 gives "Run" again.
    int frame = 0;
    for (auto _ : state) {
        // A 10 s fade keeps every animator blending two states for the whole run.
        if (fading && frame++ % 600 == 0)
            for (Animator* a : animators) a->CrossFadeInFixedTime(frame % 1200 == 1 ? "Run" : "Walk", 10);
        engine.RunFrame(1.0 / 60);
    }
    // An inverted rate is time per animator step: 1,000 frames of 50 animators in 1 s are 50,000
    // steps per second, shown as 20 microseconds.
    state.counters["per_animator"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AnimatorsPlaying(benchmark::State& state) {
    Run(state, false);
}
void BM_AnimatorsCrossFading(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_AnimatorsPlaying)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorsCrossFading)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
