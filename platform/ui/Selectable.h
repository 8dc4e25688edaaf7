#pragma once
// Selectable: the base of the UI's controls (Button, Toggle, InputField). It follows the
// pointer (inside, pressed) and the selection, and shows its state through a colour transition
// on its target graphic.
//
// Decisions:
// - State, in order of precedence: Disabled when not interactable (its own flag, or a
//   CanvasGroup above that is not interactable); Pressed while a touch that pressed it is down;
//   Selected while it is the selected object (pressing a control selects it until something
//   else is pressed); Highlighted while a touch is over it; otherwise Normal.
// - ColorTint fades the target graphic's tint to the state's colour times colorMultiplier over
//   fadeDuration seconds of unscaled time (Graphic::CrossFadeColor). Enabling jumps to the
//   current state's colour at once; disabling clears the state and jumps back to white. A change
//   of an alpha group's interactable flag is picked up in the next UI event step.
// - A control with no target graphic takes the graphic on its own object when it is created.
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace platform {
class FieldVisitor;
}

namespace platform::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    Color ColorFor(SelectionState state) const;
    void VisitFields(FieldVisitor& v);
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Selectable();
    ~Selectable() override;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // The own flag and every alpha group above.
    bool IsInteractable() const;
    Transition transition() const { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    Graphic* targetGraphic() const { return _targetGraphic ? _targetGraphic.get() : nullptr; }
    void SetTargetGraphic(Ref<Graphic> graphic);

    SelectionState currentSelectionState() const;
    // Makes this the selected object.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Internal: re-evaluates the state once a frame (the UI event step).
    virtual void UpdateState();

    static void VisitFields(Selectable& s, FieldVisitor& v);

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition();
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }
    bool hasSelection() const { return _hasSelection; }

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
    SelectionState _shown = SelectionState::Normal;
};

}  // namespace platform::ui
