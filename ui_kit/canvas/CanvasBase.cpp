/*
 * Looks up the canvas components once at creation and scales the canvas at start. The engine
 * callbacks are final and forward to OnCreated and OnStarted, which subclasses extend; the getters
 * cast the stored references back to their types and return null for an empty one.
 */
#include "ui_kit/canvas/CanvasBase.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

ui::RectTransform* CanvasBase::CanvasUiRect() const {
    return _canvasTransform ? static_cast<ui::RectTransform*>(_canvasTransform.get()) : nullptr;
}

Rect CanvasBase::CanvasRect() const {
    const ui::RectTransform* rect = CanvasUiRect();
    return rect ? rect->rect() : Rect();
}

ui::Canvas* CanvasBase::CanvasObject() const {
    return _canvasObject ? static_cast<ui::Canvas*>(_canvasObject.get()) : nullptr;
}

ui::CanvasScaler* CanvasBase::Scaler() const {
    return _canvasScaler ? static_cast<ui::CanvasScaler*>(_canvasScaler.get()) : nullptr;
}

void CanvasBase::OnCreate() {
    OnCreated();
}

void CanvasBase::OnStart() {
    OnStarted();
}

void CanvasBase::OnCreated() {
    SceneObject& owner = *sceneObject();
    // All three references are stored before the scaler check, so the rectangle and canvas getters
    // work even when the scaler is missing.
    _canvasTransform = ui::RectTransform::Of(owner);
    _canvasScaler = owner.GetComponent<ui::CanvasScaler>();
    _canvasObject = owner.GetComponent<ui::Canvas>();
    if (!_canvasScaler) {
        VxLog::LogError("No canvas scaler found on " + owner.name(), DebugColor::Gray);
        return;
    }
    owner.SetPersistent(true);
}

void CanvasBase::OnStarted() {
    ui::CanvasScaler* scaler = Scaler();
    if (!scaler || scaler->uiScaleMode() != ui::ScaleMode::ConstantPixelSize) return;
    // The cast keeps the division in floating point: a width of 1440 gives 1.333, where integers
    // would give 1.
    scaler->SetScaleFactor(static_cast<float>(Screen::width()) / 1080.0f);
}
