// The UI kit's steady-state costs, each in a headless test engine, with every heap allocation of the
// process counted (AllocationCounter.cpp):
// - the static canvas's input-block check over N open GUIs, each with an animator that has "Open"
//   and "Close" states and has finished opening (so every animator is read to the end): once as a
//   whole engine frame, once as the canvas's own update. Neither may allocate, and the hierarchy is
//   searched again only when the canvas's child count changes: after the timed loop an animator
//   added deeper down must stay unseen until a direct child is added.
// - CustomOutline::ModifyMesh on the mesh of a text of 100 glyphs (100 quads): the outline's list
//   is allocated once per rebuild and the eight passes append in place.
// - the GUI manager's Show<T>(Screen) and Close of a small GUI without animation through the GUI
//   pool: after warm-up the pool hands the same copy back every cycle.
// Run from the repository's root (or with EVO_ASSETS set) so that the default font is found.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "architecture/MPool.h"
#include "architecture/Managers.h"
#include "bench/support/AllocationCounter.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Prefab.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pool/SpawnPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/TestHost.h"
#include "ui_kit/UiKitTypes.h"
#include "ui_kit/canvas/StaticCanvas.h"
#include "ui_kit/fx/CustomOutline.h"
#include "ui_kit/gui/IGuiConfig.h"
#include "ui_kit/gui/MGui.h"
#include "ui_kit/screens/GuiController.h"

namespace {

using namespace platform;
using platform::testing::TestHost;

// The allocations made since construction, in all or per timed iteration.
class CountedAllocations {
public:
    long long Total() const { return bench::AllocationCount() - _start; }
    double Per(const benchmark::State& state) const {
        return static_cast<double>(Total()) / static_cast<double>(state.iterations());
    }

private:
    long long _start = bench::AllocationCount();
};

// Reports the first error the engine logged, if any; true when there was one.
bool SkipOnLoggedError(benchmark::State& state, TestHost& host) {
    const std::vector<std::string> errors = host.log().Texts(LogType::Error);
    if (errors.empty()) return false;
    state.SkipWithError(errors.front().c_str());
    return true;
}

Ref<SceneObject> UiObject(const std::string& name, Transform* parent) {
    Ref<SceneObject> object = SceneObject::Create(name);
    if (parent) object->transform().SetParent(parent, false);
    object->AddComponent<ui::RectTransform>();
    return object;
}

// ---- the static canvas's input block ----

// "Open" (the default state) and "Close", quarter-second clips that play once, as a dialog's
// animator has them.
Ref<AnimatorController> OpenCloseController() {
    Ref<AnimationClip> clip = AnimationClip::Create("pop");
    std::string error;
    if (!clip->SetCurve("", "Transform", "localScale.x", Curve::Polyline({{0, 0, 0, 0}, {0.25f, 1, 0, 0}}), &error))
        return {};
    clip->SetLength(0.25f);
    clip->SetWrapMode(WrapMode::Once);
    return AnimatorController::LoadFromJson(
        R"({"layers": [{"name": "Base Layer", "states": [{"name": "Open", "clip": "pop"},
                                                         {"name": "Close", "clip": "pop"}]}]})",
        "gui.controller.json", [&](const std::string&, std::string&) { return clip; }, error);
}

// A static canvas (scaler, alpha group) with `guis` GUI objects under it, each with its animator
// (and a label object below it, as real GUIs have children), all past their open animation.
struct CanvasScene {
    TestHost host;
    StaticCanvas* canvas = nullptr;
    ui::CanvasGroup* group = nullptr;
    Ref<AnimatorController> controller = OpenCloseController();
    std::vector<Ref<SceneObject>> guis;

    explicit CanvasScene(int count) {
        RegisterUiKitTypes();
        Ref<SceneObject> root = UiObject("StaticCanvas", nullptr);
        root->AddComponent<ui::Canvas>();
        root->AddComponent<ui::CanvasScaler>();
        group = root->AddComponent<ui::CanvasGroup>();
        canvas = root->AddComponent<StaticCanvas>();
        for (int i = 0; i < count; ++i) AddGui(root->transform());
        host.StepFrames(30);  // collected, opened (0.25 s) and settled
    }
    ~CanvasScene() { host.engine().Shutdown(); }

    Animator* AddGui(Transform& parent) {
        Ref<SceneObject> gui = UiObject("Gui" + std::to_string(guis.size()), &parent);
        UiObject("Label", &gui->transform());
        auto* animator = gui->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        guis.push_back(gui);
        return animator;
    }

    // An animator held in the middle of "Open", which blocks input once the canvas knows it.
    Animator* AddOpeningAnimator(Transform& parent) {
        Animator* animator = AddGui(parent);
        animator->SetSpeed(0);
        animator->Play("Open", 0, 0.5f);
        return animator;
    }

    // After the timed loop: the canvas is interactable, an opening animator below an existing GUI
    // (child count unchanged) is not seen, and one added as a direct child is seen after the
    // frame of its collection. `step` runs one update of the canvas.
    template <class Step>
    const char* CheckCollection(Step step) {
        if (!group->interactable()) return "a settled canvas blocked input";
        AddOpeningAnimator(guis.front()->transform());
        host.StepFrames(2);  // the animator takes its pose in its own step
        step();
        if (!group->interactable()) return "the canvas searched its hierarchy without a child-count change";
        AddOpeningAnimator(canvas->transform());
        host.StepFrames(2);  // the first of these re-collects
        step();
        if (group->interactable()) return "the canvas missed the animator of a new child";
        return nullptr;
    }
};

// A whole steady engine frame. The frame is first measured with the canvas disabled (the engine's
// own work on these objects), and the canvas's share, the difference, must be no allocation.
void BM_StaticCanvasSteadyFrame(benchmark::State& state) {
    constexpr int kBaselineFrames = 200;
    const int count = static_cast<int>(state.range(0));
    CanvasScene scene(count);
    scene.canvas->SetEnabled(false);
    scene.host.Step();
    const CountedAllocations withoutCanvas;
    scene.host.StepFrames(kBaselineFrames);
    const double baseline = static_cast<double>(withoutCanvas.Total()) / kBaselineFrames;
    scene.canvas->SetEnabled(true);
    scene.host.Step();

    CountedAllocations allocations;
    for (auto _ : state) scene.host.Step();
    const double perFrame = allocations.Per(state);
    state.counters["allocs_per_frame"] = benchmark::Counter(perFrame);
    state.counters["canvas_allocs_per_frame"] = benchmark::Counter(perFrame - baseline);
    if (SkipOnLoggedError(state, scene.host)) return;
    if (perFrame - baseline > 0.5) return state.SkipWithError("the static canvas allocated in a steady frame");
    if (const char* fault = scene.CheckCollection([&] { scene.host.Step(); })) state.SkipWithError(fault);
}
BENCHMARK(BM_StaticCanvasSteadyFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The input-block check alone: the canvas's own per-frame update, called directly.
void BM_StaticCanvasInputBlockCheck(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CanvasScene scene(count);
    Behaviour& update = *scene.canvas;
    CountedAllocations allocations;
    for (auto _ : state) update.OnUpdate();
    const long long total = allocations.Total();
    state.counters["allocs_per_check"] = benchmark::Counter(allocations.Per(state));
    state.counters["per_animator"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (SkipOnLoggedError(state, scene.host)) return;
    if (total != 0) return state.SkipWithError("the input-block check allocated");
    if (const char* fault = scene.CheckCollection([&] { update.OnUpdate(); })) state.SkipWithError(fault);
}
BENCHMARK(BM_StaticCanvasInputBlockCheck)->Arg(10)->Arg(50)->Unit(benchmark::kNanosecond);

// ---- the outline ----

// CustomOutline::ModifyMesh on the vertex list of a text of 100 glyphs (the text's own mesh, taken
// with the outline switched off): each iteration restores that list into a builder that keeps its
// storage, then runs the outline on it.
void BM_CustomOutlineModifyMesh(benchmark::State& state) {
    constexpr int kQuads = 100;
    TestHost host;
    RegisterUiKitTypes();
    Ref<SceneObject> canvas = UiObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    Ref<SceneObject> label = UiObject("Label", &canvas->transform());
    label->GetComponent<ui::RectTransform>()->SetSizeDelta({4000, 100});
    auto* text = label->AddComponent<ui::Text>();
    text->SetFontSize(24);
    text->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    std::string glyphs;
    for (int i = 0; i < kQuads; ++i) glyphs += static_cast<char>('A' + i % 26);
    text->SetText(glyphs);
    auto* outline = label->AddComponent<CustomOutline>();
    outline->glintEffect = true;
    outline->glintWidth = 1;
    outline->SetEnabled(false);
    const ui::VertexHelper source = text->GetMesh();
    outline->SetEnabled(true);
    if (SkipOnLoggedError(state, host)) return;
    if (source.currentIndexCount() != kQuads * 6)
        return state.SkipWithError(("the text drew " + std::to_string(source.currentIndexCount() / 6) +
                                    " quads; is the default font in the assets folder?")
                                       .c_str());

    ui::VertexHelper mesh = source;
    outline->ModifyMesh(mesh);  // the builder's own storage grows to the outlined size once
    CountedAllocations allocations;
    for (auto _ : state) {
        mesh = source;
        outline->ModifyMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["allocs_per_rebuild"] = benchmark::Counter(allocations.Per(state));
    state.counters["vertices_out"] = benchmark::Counter(mesh.currentVertCount());
    state.counters["per_quad"] = benchmark::Counter(static_cast<double>(state.iterations()) * kQuads,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (mesh.currentVertCount() != kQuads * 6 * 9) state.SkipWithError("the outline did not make nine layers");
    host.engine().Shutdown();
}
BENCHMARK(BM_CustomOutlineModifyMesh)->Unit(benchmark::kMicrosecond);

// ---- the GUI manager ----

class BenchScreen : public GuiController {
public:
    BenchScreen() { _animationType = AnimationType::None; }
};

class BenchConfig : public Manager<BenchConfig>, public IGuiConfig {
public:
    rx::ReactiveProperty<bool> showUI{true};
    rx::ReadOnlyReactiveProperty<bool>& ShowUI() override { return showUI; }
};

void RegisterBenchTypes() {
    static const bool done = [] {
        RegisterType<BenchScreen, GuiController>("BenchScreen");
        RegisterType<BenchConfig, Manager<>>("BenchConfig");
        return true;
    }();
    (void)done;
}

// The GUI pool's template of BenchScreen: a full-screen rectangle with an alpha group, a title and
// a button-sized image below it.
Ref<Prefab> BenchScreenTemplate(std::string& error) {
    return Prefab::Parse(R"({"objects": [
        {"id": 1, "name": "BenchScreen", "components": [
            {"type": "Platform.UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Platform.UI.CanvasGroup"},
            {"type": "BenchScreen", "m_CanvasGroup": {"ref": 1, "component": "Platform.UI.CanvasGroup"}}]},
        {"id": 2, "name": "Title", "parent": 1, "components": [
            {"type": "Platform.UI.RectTransform", "sizeDelta": [600, 80]}]},
        {"id": 3, "name": "Button", "parent": 1, "components": [
            {"type": "Platform.UI.RectTransform", "sizeDelta": [300, 120]},
            {"type": "Platform.UI.Image"}]}]})",
                         "BenchScreen.prefab.json", error);
}

// The GUI pool, the main pool, the static canvas with its fade cover, the configuration manager and
// the GUI manager, set up as the GUI manager's tests do.
struct GuiScene {
    TestHost host;
    SpawnPool* guiPool = nullptr;
    MGui* gui = nullptr;
    std::string error;

    GuiScene() {
        RegisterUiKitTypes();
        RegisterBenchTypes();
        Ref<Prefab> screen = BenchScreenTemplate(error);
        if (!screen) return;

        Ref<SceneObject> guiPoolObject = SceneObject::Create("GuiPool");
        guiPoolObject->SetActive(false);
        guiPool = guiPoolObject->AddComponent<SpawnPool>();
        guiPool->poolName = "GuiPool";
        guiPool->templates = {screen};
        guiPoolObject->SetActive(true);
        Ref<SceneObject> mainPoolObject = SceneObject::Create("MainPool");
        auto* mainPool = mainPoolObject->AddComponent<SpawnPool>();

        Ref<SceneObject> canvasObject = SceneObject::Create("StaticCanvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<ui::Canvas>();
        canvasObject->AddComponent<ui::CanvasScaler>();
        canvasObject->AddComponent<ui::CanvasGroup>();
        auto* staticCanvas = canvasObject->AddComponent<StaticCanvas>();
        Ref<SceneObject> fade = UiObject("Fade", &canvasObject->transform());
        auto* fadeCover = fade->AddComponent<ui::CanvasGroup>();
        fadeCover->SetAlpha(0);
        fadeCover->SetBlocksRaycasts(false);
        staticCanvas->fadeCanvasGroup = fadeCover;
        canvasObject->SetActive(true);

        Ref<SceneObject> managers = SceneObject::Create("Managers");
        managers->SetActive(false);
        auto* pool = managers->AddComponent<MPool>();
        pool->_spawnPool = mainPool;
        pool->_guiPool = guiPool;
        auto* config = managers->AddComponent<BenchConfig>();
        auto* manager = managers->AddComponent<MGui>();
        manager->_config = config;
        manager->_staticCanvas = staticCanvas;
        managers->SetActive(true);
        host.Step();
        gui = Managers::Resolve<MGui>().get();
        if (!gui) error = "the GUI manager did not initialise";
    }
    ~GuiScene() { host.engine().Shutdown(); }

    BenchScreen* Cycle() {
        BenchScreen* screen = gui->Show<BenchScreen>(DisplayMode::Screen);
        screen->Close();
        return screen;
    }
};

void BM_GuiShowCloseCycle(benchmark::State& state) {
    GuiScene scene;
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    BenchScreen* first = nullptr;
    for (int i = 0; i < 10; ++i) first = scene.Cycle();  // the pool's copy is made in the first
    scene.host.Step();
    bool reused = true;
    CountedAllocations allocations;
    for (auto _ : state) reused &= scene.Cycle() == first;
    state.counters["allocs_per_cycle"] = benchmark::Counter(allocations.Per(state));
    scene.host.Step();
    if (SkipOnLoggedError(state, scene.host)) return;
    if (!reused || scene.guiPool->freeCount("BenchScreen") != 1)
        return state.SkipWithError("the GUI pool did not reuse its one copy");
    if (!scene.gui->StackControllers().empty()) state.SkipWithError("a closed GUI stayed in the stack");
}
BENCHMARK(BM_GuiShowCloseCycle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
