// A typical level's load on the renderer: 500 mesh renderers (5 meshes) sharing 10 materials,
// a shadow-casting sun, one perspective camera on a 540x960 screen. Counters give the draw
// calls of a frame; the CPU column is the main thread's time per frame (issuing GL included,
// llvmpipe's rasterising threads not); the real-time column waits for the frame (glFinish).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTypes.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

// Renders a fixed scene through the engine and times its frames, once with a hidden window and
// real GL calls and once headless. RunLevel does the work for both benchmarks: it opens the window
// if needed, registers the render types, starts the engine, sets the screen size, and only then
// builds the level. The scene is computed from loop indices without random numbers, so both
// variants draw the same objects. After the loop the pipeline's statistics are copied into the
// counters.
void BuildLevel() {
    Ref<SceneObject> cameraObject = SceneObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 18, -22});
    cameraObject->transform().LookAt({0, 0, 6});
    cameraObject->AddComponent<Camera>();
    Ref<SceneObject> sun = SceneObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);

    std::vector<Ref<Mesh>> meshes{Mesh::CreateCube(), Mesh::CreateSphere(), Mesh::CreateCylinder(),
                                  Mesh::CreateCapsule(), Mesh::CreateCone()};
    std::vector<Ref<Material>> materials;
    for (int i = 0; i < 10; ++i) {
        // Materials 0 to 7 are lit and the last two unlit, so both shaders are in use.
        auto m = New<Material>(Shader::Find(i < 8 ? "Lit" : "Unlit"));
        m->SetColor(Color::HSVToRGB(i / 10.0f, 0.6f, 0.9f));
        materials.push_back(m);
    }
    for (int i = 0; i < 500; ++i) {
        Ref<SceneObject> o = SceneObject::Create("Prop");
        // A grid of 25 columns by 20 rows spaced 1.6 apart, with x from -19 to 19.4 and z from 0
        // to 30.4. Object 26 lands at (-17.4, 0.5, 1.6).
        o->transform().SetPosition({static_cast<float>(i % 25) * 1.6f - 19, 0.5f, static_cast<float>(i / 25) * 1.6f});
        o->transform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
        o->AddComponent<MeshFilter>(meshes[static_cast<size_t>(i % 5)]);
        // Since 7 and 10 share no factor, ten objects in a row use all ten materials. Mesh and
        // material both depend on i modulo 10, so there are just ten pairs, with 50 objects each.
        o->AddComponent<MeshRenderer>(materials[static_cast<size_t>(i * 7 % 10)]);
    }
}

void RunLevel(benchmark::State& state, bool headless) {
    // The final 0 keeps a driver already set in the environment. It has to come before the window
    // is opened to have an effect.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared ahead of the engine, so the window is destroyed after it.
    std::unique_ptr<Window> window;
    if (!headless) {
        WindowOptions options;
        options.hidden = true;
        // With vsync on, the frame time would follow the display's refresh and not the work done.
        options.vsync = false;
        std::string error;
        window = Window::Open(options, error);
        if (!window) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
    }
    LogCapture quiet;
    RegisterRenderTypes();
    EngineOptions options;
    options.headless = headless;
    options.seed = 1;
    Engine engine(options);
    engine.StartUp();
    Screen::SetSize(540, 960);
    BuildLevel();
    // An untimed first frame keeps one-off work out of the measurement.
    engine.RunFrame(1.0 / 60);
    for (auto _ : state) {
        engine.RunFrame(1.0 / 60);
        // Skipped when headless, since that variant opens no window to draw to.
        if (!headless) glFinish();
    }
    const RenderStats& stats = RenderPipeline::Current()->stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["shadowDraws"] = stats.shadowDrawCalls;
    state.counters["visible"] = stats.visibleRenderers;
    state.counters["triangles"] = stats.triangles;
}

void BM_GlesFrame500Renderers10Materials(benchmark::State& state) {
    RunLevel(state, false);
}
void BM_NullFrame500Renderers10Materials(benchmark::State& state) {
    RunLevel(state, true);
}

// Waiting in glFinish uses little CPU time, so this variant is measured by the wall clock; the
// headless one has no such wait and keeps the default CPU time.
BENCHMARK(BM_GlesFrame500Renderers10Materials)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NullFrame500Renderers10Materials)->Unit(benchmark::kMillisecond);

}  // namespace
