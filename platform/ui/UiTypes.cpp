/*
 * Ties the UI module to the engine, in one part that runs once per process and another that runs
 * for each engine. RegisterUiTypes does the first: it enters types, enums, asset loaders and
 * animatable properties in the shared registries and leaves two module hooks behind. Through those
 * hooks StartUi later hands Tick and the batch drawing to a starting engine, and StopUi drops the
 * shared UI state when it shuts down. Tick is then the whole per-frame path of control, from
 * canvases through typing and pointer events to control states.
 */
#include "platform/ui/UiTypes.h"

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/assets/AssetsTypes.h"
#include "platform/assets/Resources.h"
#include "platform/calls/CallsTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputTypes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTypes.h"
#include "platform/rx/RxTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRuntime.h"
#include "platform/ui/UiStreams.h"

namespace platform {

namespace {

using namespace platform::ui;

// One frame of the UI. The order carries meaning: canvases come first, so that typing and pointer
// events meet canvases already updated this frame, and control states come last, so that they
// follow from what the events have just done.
void Tick() {
    ui::detail::UpdateCanvases();
    // Both clocks are read once, so all fades of this frame advance by the same step.
    float dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Snapshots of the lists, which callbacks may change, in storage kept between frames.
    static std::vector<Graphic*> spareGraphics;
    // Shared by the two snapshots of selectables below, which are never needed at the same time.
    static std::vector<Selectable*> spareSelectables;
    ui::detail::Borrowed graphics(spareGraphics);
    *graphics = ui::detail::Live<Graphic>::items();
    // Liveness is tested at each element and not when the list is copied, since a graphic can die
    // while the loop is under way.
    for (Graphic* g : *graphics)
        if (g->IsAlive() && g->isTintAnimating()) g->AdvanceTint(dt, unscaled);
    ui::detail::Borrowed selectables(spareSelectables);
    // Typing concerns focused fields alone, so a frame without one skips both the copy of the list
    // and the casts.
    if (InputField::anyFocused()) {
        *selectables = ui::detail::Live<Selectable>::items();
        // Focus is asked again for each field, because the typing handled for an earlier one may
        // have moved it or destroyed a later field. CallGuarded wraps each call by itself and not
        // the loop as a whole.
        for (Selectable* s : *selectables)
            if (auto* field = dynamic_cast<InputField*>(s); field && field->IsAlive() && field->isFocused())
                CallGuarded([&] { field->ProcessTyping(); });
    }
    // Runs after typing, so a field that gains focus here gets its first ProcessTyping from this
    // loop in the next frame, and one that loses focus here has already had this frame's typing.
    // Handlers may also add or remove controls, which is why the list is copied anew afterwards,
    // even if it was filled above.
    EventSystem::Process();
    *selectables = ui::detail::Live<Selectable>::items();
    // Covers every live selectable, focused or not, including those that appeared during the
    // events just processed.
    for (Selectable* s : *selectables)
        if (s->IsAlive()) CallGuarded([&] { s->UpdateState(); });
}

// Runs for each engine before its first scene. The frame hook belongs to the engine passed in, so
// a new engine needs its own.
void StartUi(Engine& engine) {
    // Resetting here as well as in StopUi gives each start the same empty event state, whatever
    // ran before it.
    EventSystem::Reset();
    engine.AddFrameHook(FrameSlot::UiEvents, Tick);
    // There may be no render pipeline; the UI then still handles its events but draws nothing
    // through the overlay.
    if (RenderPipeline* pipeline = RenderPipeline::Current()) pipeline->AddOverlay(ui::detail::FillBatch);
}

// Drops what the UI shares between scenes and would otherwise carry past the end of the engine.
void StopUi(Engine&) {
    EventSystem::Reset();
    ui::detail::ResetDefaultFont();
    ui::detail::ResetDefaultMaterial();
}

// Splits a Vector2 property into two float properties, as a binding reads and writes one number.
// For "pivot" it registers "pivot.x" for axis 0 and "pivot.y" for axis 1. The type name must be
// that of T, because the callbacks cast to T without a check.
template <class T>
void BindXY(const char* type, const char* property, Vector2 (T::*get)() const, void (T::*set)(Vector2)) {
    for (int axis = 0; axis < 2; ++axis) {
        std::string name = std::string(property) + (axis == 0 ? ".x" : ".y");
        // The callbacks are kept beyond this loop, so they capture the member pointers and the
        // axis by value.
        AnimationBindings::Register(
            type, name,
            [get, set, axis](Component& c, float value) {
                auto& t = static_cast<T&>(c);
                // The whole vector is read, changed in one axis and written back through the
                // setter, so a clip that drives one axis leaves the other alone: with (10, 20) and
                // a value of 35 for ".y", the setter gets (10, 35).
                Vector2 v = (t.*get)();
                v[axis] = value;
                (t.*set)(v);
            },
            [get, axis](Component& c) { return (static_cast<T&>(c).*get)()[axis]; });
    }
}

// The type names here are plain strings that have to match those given to RegisterType below; the
// compiler can't notice when one is renamed without the other.
void RegisterBindings() {
    const char* rect = "Platform.UI.RectTransform";
    BindXY<RectTransform>(rect, "anchoredPosition", &RectTransform::anchoredPosition,
                          &RectTransform::SetAnchoredPosition);
    BindXY<RectTransform>(rect, "sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    BindXY<RectTransform>(rect, "anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    BindXY<RectTransform>(rect, "anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    BindXY<RectTransform>(rect, "pivot", &RectTransform::pivot, &RectTransform::SetPivot);
    AnimationBindings::Register(
        "Platform.UI.CanvasGroup", "alpha", [](Component& c, float v) { static_cast<CanvasGroup&>(c).SetAlpha(v); },
        [](Component& c) { return static_cast<CanvasGroup&>(c).alpha(); });
    // The position of a name is also the index into Color, so the order must stay r, g, b, a.
    // Writing 0.25 to "color.a" replaces component 3 and keeps the other three.
    for (int channel = 0; channel < 4; ++channel) {
        static const char* names[4] = {"color.r", "color.g", "color.b", "color.a"};
        AnimationBindings::Register(
            "Platform.UI.Graphic", names[channel],
            [channel](Component& c, float v) {
                // The binding is made for the base class, so this cast holds for any component
                // derived from Graphic.
                auto& g = static_cast<Graphic&>(c);
                Color color = g.color();
                color[channel] = v;
                g.SetColor(color);
            },
            [channel](Component& c) { return static_cast<Graphic&>(c).color()[channel]; });
    }
}

}  // namespace

// The work sits in the initialiser of a local static, which the language runs once even when
// several threads call; later calls return at once.
void RegisterUiTypes() {
    static const bool done = [] {
        // None of these may call RegisterUiTypes in turn: entering the initialiser again while it
        // is still running is undefined.
        RegisterCoreTypes();
        RegisterInputTypes();
        RegisterRenderTypes();
        RegisterAnimationTypes();
        RegisterAssetsTypes();
        RegisterCallsTypes();
        RegisterRxTypes();
        // Particle systems beneath a canvas belong to the UI pass.
        ParticleSystem::SetScreenSpaceTest(&ui::detail::UnderCanvas);

        // Each pair ties an enumerator to its text by hand. A new enumerator needs its own entry
        // here, as nothing derives the list from the C++ enum.
        RegisterEnum<ScaleMode>("Platform.UI.ScaleMode", {{ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                                                          {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}});
        RegisterEnum<ImageType>(
            "Platform.UI.ImageType",
            {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}});
        RegisterEnum<FillMethod>("Platform.UI.FillMethod", {{FillMethod::Horizontal, "Horizontal"},
                                                            {FillMethod::Vertical, "Vertical"},
                                                            {FillMethod::Radial90, "Radial90"},
                                                            {FillMethod::Radial180, "Radial180"},
                                                            {FillMethod::Radial360, "Radial360"}});
        RegisterEnum<TextAnchor>("Platform.UI.TextAnchor", {{TextAnchor::UpperLeft, "UpperLeft"},
                                                            {TextAnchor::UpperCenter, "UpperCenter"},
                                                            {TextAnchor::UpperRight, "UpperRight"},
                                                            {TextAnchor::MiddleLeft, "MiddleLeft"},
                                                            {TextAnchor::MiddleCenter, "MiddleCenter"},
                                                            {TextAnchor::MiddleRight, "MiddleRight"},
                                                            {TextAnchor::LowerLeft, "LowerLeft"},
                                                            {TextAnchor::LowerCenter, "LowerCenter"},
                                                            {TextAnchor::LowerRight, "LowerRight"}});
        RegisterEnum<HorizontalWrapMode>(
            "Platform.UI.HorizontalWrapMode",
            {{HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"}});
        RegisterEnum<VerticalWrapMode>("Platform.UI.VerticalWrapMode", {{VerticalWrapMode::Truncate, "Truncate"},
                                                                        {VerticalWrapMode::Overflow, "Overflow"}});
        RegisterEnum<FitMode>("Platform.UI.FitMode", {{FitMode::Unconstrained, "Unconstrained"},
                                                      {FitMode::MinSize, "MinSize"},
                                                      {FitMode::PreferredSize, "PreferredSize"}});
        RegisterEnum<Transition>("Platform.UI.Transition",
                                 {{Transition::None, "None"}, {Transition::ColorTint, "ColorTint"}});
        RegisterEnum<ToggleTransition>("Platform.UI.ToggleTransition",
                                       {{ToggleTransition::None, "None"}, {ToggleTransition::Fade, "Fade"}});
        RegisterEnum<EventTriggerType>("Platform.UI.EventTriggerType",
                                       {{EventTriggerType::PointerEnter, "PointerEnter"},
                                        {EventTriggerType::PointerExit, "PointerExit"},
                                        {EventTriggerType::PointerDown, "PointerDown"},
                                        {EventTriggerType::PointerUp, "PointerUp"},
                                        {EventTriggerType::PointerClick, "PointerClick"},
                                        {EventTriggerType::InitializePotentialDrag, "InitializePotentialDrag"},
                                        {EventTriggerType::BeginDrag, "BeginDrag"},
                                        {EventTriggerType::Drag, "Drag"},
                                        {EventTriggerType::EndDrag, "EndDrag"},
                                        {EventTriggerType::Select, "Select"},
                                        {EventTriggerType::Deselect, "Deselect"},
                                        {EventTriggerType::Submit, "Submit"},
                                        {EventTriggerType::Cancel, "Cancel"}});

        // The second template argument names the base type. Bases registered here stand ahead of
        // the types derived from them, such as Graphic before Text and Selectable before Button;
        // keep that order when adding one.
        RegisterType<Sprite, Object>("Platform.UI.Sprite");
        RegisterType<Font, Object>("Platform.UI.Font");
        RegisterType<RectTransform, Behaviour>("Platform.UI.RectTransform").Fields(&RectTransform::VisitFields);
        RegisterType<Canvas, Behaviour>("Platform.UI.Canvas").Fields(&Canvas::VisitFields);
        RegisterType<CanvasScaler, Behaviour>("Platform.UI.CanvasScaler").Fields(&CanvasScaler::VisitFields);
        RegisterType<GraphicRaycaster, Behaviour>("Platform.UI.GraphicRaycaster");
        RegisterType<CanvasGroup, Behaviour>("Platform.UI.CanvasGroup").Fields(&CanvasGroup::VisitFields);
        RegisterType<Graphic, Behaviour>("Platform.UI.Graphic").Fields(&Graphic::VisitFields);
        // The qualifier settles which Image is meant, whatever other type of that name is in
        // scope.
        RegisterType<ui::Image, Graphic>("Platform.UI.Image")
            .Fields(&ui::Image::VisitFields)
            .Method("SetNativeSize", &ui::Image::SetNativeSize);
        RegisterType<Text, Graphic>("Platform.UI.Text").Fields(&Text::VisitFields);
        RegisterType<BaseMeshEffect, Behaviour>("Platform.UI.BaseMeshEffect");
        RegisterType<Shadow, BaseMeshEffect>("Platform.UI.Shadow").Fields(&Shadow::VisitFields);
        RegisterType<LayoutElement, Behaviour>("Platform.UI.LayoutElement").Fields(&LayoutElement::VisitFields);
        RegisterType<LayoutGroup, Behaviour>("Platform.UI.LayoutGroup").Fields(&LayoutGroup::VisitFields);
        RegisterType<HorizontalOrVerticalLayoutGroup, LayoutGroup>("Platform.UI.HorizontalOrVerticalLayoutGroup")
            .Fields(&HorizontalOrVerticalLayoutGroup::VisitFields);
        // This type and the vertical one bring no field table, since their common fields are
        // registered with the shared base above.
        RegisterType<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Platform.UI.HorizontalLayoutGroup");
        RegisterType<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("Platform.UI.VerticalLayoutGroup");
        RegisterType<ContentSizeFitter, Behaviour>("Platform.UI.ContentSizeFitter")
            .Fields(&ContentSizeFitter::VisitFields);
        RegisterType<Selectable, Behaviour>("Platform.UI.Selectable")
            .Fields(&Selectable::VisitFields)
            .Method("Select", &Selectable::Select);
        RegisterType<Button, Selectable>("Platform.UI.Button").Fields(&Button::VisitFields);
        RegisterType<Toggle, Selectable>("Platform.UI.Toggle").Fields(&Toggle::VisitFields);
        RegisterType<InputField, Selectable>("Platform.UI.InputField")
            .Fields(&InputField::VisitFields)
            .Method("ActivateInputField", &InputField::ActivateInputField)
            .Method("DeactivateInputField", &InputField::DeactivateInputField);
        RegisterType<EventTrigger, Behaviour>("Platform.UI.EventTrigger").Fields(&EventTrigger::VisitFields);
        // Holds only a run-time stream, so there are no fields to list.
        RegisterType<ObservablePointerDownTrigger, Behaviour>("Platform.UI.ObservablePointerDownTrigger");

        // The return type is spelled out so that the lambda yields a Ref<Object>, not the Ref of
        // the concrete asset. The error text is passed straight through for LoadFromFile to fill.
        Resources::RegisterLoader(typeid(Sprite), {".png"},
                                  [](const std::filesystem::path& file, std::string& error) -> Ref<Object> {
                                      return Sprite::LoadFromFile(file, error);
                                  });
        Resources::RegisterLoader(typeid(Font), {".ttf"},
                                  [](const std::filesystem::path& file, std::string& error) -> Ref<Object> {
                                      return Font::LoadFromFile(file, error);
                                  });
        RegisterBindings();
        // The hooks are added to the Engine class and not to an instance, so they serve engines
        // started later too. The once-only initialiser keeps each from being added twice, which
        // could make Tick run twice in a frame.
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, StartUi);
        Engine::AddModuleHook(ModuleHook::Shutdown, StopUi);
        return true;
    }();
    (void)done;
}

}  // namespace platform
