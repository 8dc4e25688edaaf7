// A busy screen for the UI layer: 200 images (sliced panels, filled bars, plain rectangles) and
// 60 texts under one scaled canvas, a vertical layout group of 20 rows, on a 1080 x 1920 screen,
// drawn by the null renderer (so the figure is the UI's own work: canvas update, layout,
// geometry and the batch), plus one hit test at the screen's centre. "Static" changes nothing
// between frames; "counter" rewrites one label every frame, as a score or timer does. The heap
// allocations of the frames themselves (not the hit test's) are counted (AllocationCounter.cpp).
// Run from the repository's root (or with EVO_ASSETS set) so that the default font is found.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace {

using namespace platform;
using namespace platform::ui;

Ref<SceneObject> Rect(SceneObject& parent, const char* name, float x, float y, float w, float h) {
    Ref<SceneObject> o = SceneObject::Create(name);
    o->transform().SetParent(&parent.transform(), false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return o;
}

Text* BuildScreen() {
    Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto panel = Sprite::Create(New<Texture2D>(64, 64), {0, 0, 64, 64}, {0.5f, 0.5f}, {16, 16, 16, 16});
    for (int i = 0; i < 140; ++i) {
        auto* image =
            Rect(*canvas, "Image", float(i % 10) * 100, float(i / 10) * 120, 90, 110)->AddComponent<ui::Image>();
        if (i % 3 == 0) {
            image->SetSprite(panel);
            image->SetType(ImageType::Sliced);
        } else if (i % 3 == 1) {
            image->SetType(ImageType::Filled);
            image->SetFillAmount(float(i % 7) / 7.0f);
        }
    }
    Ref<SceneObject> list = Rect(*canvas, "List", 0, 0, 500, 1800);
    list->AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
    Text* counter = nullptr;
    for (int i = 0; i < 20; ++i) {
        Ref<SceneObject> row = Rect(*list, "Row", 0, 0, 10, 10);
        row->AddComponent<ui::Image>();
        for (int k = 0; k < 3; ++k) {
            auto* text = Rect(*row, "Label", float(k) * 160, 0, 150, 60)->AddComponent<Text>();
            text->SetFontSize(36);
            text->SetText("Label " + std::to_string(i * 3 + k) + " \xD0\x9F\xD1\x80\xD0\xB8");
            counter = text;
        }
        Rect(*row, "Icon", 480, 0, 40, 40)->AddComponent<ui::Image>();
    }
    return counter;
}

void RunScreen(benchmark::State& state, bool changing) {
    LogCapture quiet;
    RegisterUiTypes();
    EngineOptions options;
    options.seed = 1;
    const char* assets = std::getenv("EVO_ASSETS");
    options.assetsDir = assets ? assets : "assets";
    Engine engine(options);
    engine.StartUp();
    engine.FirstSceneLoaded();
    Screen::SetSize(1080, 1920);
    Text* counter = BuildScreen();
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60);
    int value = 0;
    long long frameAllocations = 0;
    for (auto _ : state) {
        if (changing) counter->SetText(std::to_string(++value));
        const long long before = bench::AllocationCount();
        engine.RunFrame(1.0 / 60);
        frameAllocations += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(EventSystem::RaycastAll({540, 960}).size());
    }
    if (!quiet.Texts(LogType::Error).empty()) state.SkipWithError(quiet.Texts(LogType::Error).front().c_str());
    state.counters["uiDrawCalls"] = RenderPipeline::Current()->stats().uiDrawCalls;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations) / static_cast<double>(state.iterations()));
    engine.Shutdown();
}

void BM_UiStaticScreen(benchmark::State& state) {
    RunScreen(state, false);
}
void BM_UiScreenWithCounter(benchmark::State& state) {
    RunScreen(state, true);
}
BENCHMARK(BM_UiStaticScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiScreenWithCounter)->Unit(benchmark::kMicrosecond);

}  // namespace
