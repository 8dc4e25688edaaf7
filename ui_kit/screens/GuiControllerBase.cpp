/*
 * Gives a GUI its default opening, closing and hiding, which subclasses can override. Setup stores
 * the mode before anything else because InOwnCanvas reads it, and the canvas it keeps in _canvas
 * then decides which way Hide works. AnimateOpen and AnimateClose play nothing here, so their
 * events are raised before they return.
 */
#include "ui_kit/screens/GuiControllerBase.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

namespace {

const std::function<void()>& DoNothing() {
    static const std::function<void()> action = [] {};
    return action;
}

}  // namespace

GuiControllerBase::GuiControllerBase() : OnClose(DoNothing()) {
    HiddenStateChanged.Add(Event<void(bool)>::Handler("GuiControllerBase", "NoHandler", [](bool) {}));
}

ui::Canvas* GuiControllerBase::OwnCanvas() const {
    return _canvas ? static_cast<ui::Canvas*>(_canvas.get()) : nullptr;
}

void GuiControllerBase::Setup(DisplayMode mode) {
    _displayMode = mode;
    if (!InOwnCanvas()) return;
    SceneObject& owner = *sceneObject();
    ui::Canvas* canvas = owner.GetComponent<ui::Canvas>();
    if (!canvas) {
        canvas = owner.AddComponent<ui::Canvas>();
        canvas->SetAdditionalShaderChannels(static_cast<int>(ui::AdditionalCanvasShaderChannels::TexCoord1) |
                                            static_cast<int>(ui::AdditionalCanvasShaderChannels::TexCoord2) |
                                            static_cast<int>(ui::AdditionalCanvasShaderChannels::TexCoord3));
    }
    _canvas = canvas;
}

void GuiControllerBase::AnimateOpen() {
    RaiseOnOpen();
}

void GuiControllerBase::AnimateClose() {
    RaiseOnClose();
}

void GuiControllerBase::RaiseOnOpen() {
    OnOpen.Invoke();
}

void GuiControllerBase::RaiseOnClose() {
    // Runs a copy, so the action stays alive even if it replaces or clears OnClose while running.
    if (auto action = OnClose) action();
}

void GuiControllerBase::Hide(bool hidden) {
    // Set before the check below, so IsHidden follows the request even when the object is gone;
    // OnHide and HiddenStateChanged are skipped in that case.
    _isHidden = hidden;
    const SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return;
    if (ui::Canvas* canvas = OwnCanvas()) {
        canvas->SetEnabled(!hidden);
    } else if (ui::RectTransform* rect = ThisUiRect()) {
        rect->SetAnchoredPosition(hidden ? Vector2(5000, 0) : Vector2(0, 0));
    } else {
        VxLog::LogErrorFormat("{0} has no RectTransform, so hiding cannot move it out of view", owner->name());
    }
    OnHide(hidden);
    HiddenStateChanged.Invoke(hidden);
}
