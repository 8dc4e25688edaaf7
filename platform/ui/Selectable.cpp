/*
 * Turns pointer events, selection events and interactability into one state and shows it as a
 * tint. Each event handler records a flag and calls EvaluateAndTransition, which ranks the flags
 * through currentSelectionState and passes the result to DoStateTransition. UpdateState covers
 * changes that arrive without an event by comparing the current state with the one last shown.
 * Flags are recorded even while the control is disabled, but the handlers start a transition only
 * when it is active and enabled.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

Color ColorBlock::ColorFor(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Selected:
            return selectedColor;
        case SelectionState::Disabled:
            return disabledColor;
        // Covers Normal and any value outside the enum. The multiplier is applied by the caller,
        // not here.
        default:
            return normalColor;
    }
}

void ColorBlock::VisitFields(FieldVisitor& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
}

Selectable::Selectable() {
    // Registered for the object's whole lifetime, enabled or not, so the destructor must remove
    // it.
    detail::Live<Selectable>::Add(this);
}

Selectable::~Selectable() {
    detail::Live<Selectable>::Remove(this);
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    SceneObject* owner = ownerOrNull();
    return owner && owner->IsAlive() && CanvasGroup::AllowsInteraction(*owner);
}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // The flag is already cleared here, so any state evaluated during the deselection comes out as
    // Disabled.
    if (!value && EventSystem::currentSelectedGameObject() == ownerOrNull())
        EventSystem::SetSelectedGameObject(nullptr);
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic) {
    _targetGraphic = std::move(graphic);
    // Instant, so a newly assigned graphic takes the current colour without fading from its old
    // tint.
    if (isActiveAndEnabled()) DoStateTransition(currentSelectionState(), true);
}

SelectionState Selectable::currentSelectionState() const {
    // The order of these tests is the precedence: a control that is both selected and under the
    // pointer shows Selected, and one held down while not interactable shows Disabled.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    // Does nothing while a selection change is already under way, so selecting from inside a
    // selection callback does not nest.
    if (SceneObject* owner = ownerOrNull(); owner && !EventSystem::alreadySelecting())
        EventSystem::SetSelectedGameObject(owner);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Recorded before the early return. A control without a tint or graphic would otherwise differ
    // from _shown and make UpdateState request the same transition every frame.
    _shown = state;
    Graphic* target = targetGraphic();
    if (_transition != Transition::ColorTint || !target || !target->IsAlive()) return;
    Color c = _colors.ColorFor(state) * _colors.colorMultiplier;
    target->CrossFadeColor(c, instant ? 0.0f : _colors.fadeDuration, true, true);
}

void Selectable::EvaluateAndTransition() {
    if (!isActiveAndEnabled()) return;
    // Starts a transition even if the state is unchanged, so it suits events. The per-frame
    // UpdateState must compare first, or it would restart the fade each frame.
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::UpdateState() {
    if (!isActiveAndEnabled()) return;
    SelectionState state = currentSelectionState();
    if (state != _shown) DoStateTransition(state, false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when not interactable: if the control becomes interactable while still held, it
    // shows Pressed.
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::OnCreate() {
    // A graphic that was assigned or loaded earlier is kept.
    if (!_targetGraphic)
        if (SceneObject* owner = ownerOrNull()) _targetGraphic = Ref<Graphic>(owner->GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // OnDisable cleared this flag, and the object may still be the selected one, so it is read
    // back from the event system.
    _hasSelection = EventSystem::currentSelectedGameObject() == ownerOrNull();
    _pointerDown = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
    _shown = SelectionState::Normal;
    // Sets white directly, because a transition to Normal would apply normalColor instead.
    if (_transition == Transition::ColorTint)
        if (Graphic* target = targetGraphic(); target && target->IsAlive()) target->SetTint(Color::white());
}

void Selectable::VisitFields(Selectable& s, FieldVisitor& v) {
    // Only settings are visited. The pointer and selection flags are runtime state and start
    // afresh.
    v("interactable", s._interactable);
    v("transition", s._transition);
    v("colors", s._colors);
    v("targetGraphic", s._targetGraphic);
}

}  // namespace platform::ui
