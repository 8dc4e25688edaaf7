/*
 * Publishes the latest dynamic canvas through one process-wide reference and gives access to its
 * containers, resolution and child canvases. OnCreated sets the reference; OnDestroy and
 * ForgetInstance clear it, after which Instance returns null.
 */
#include "ui_kit/canvas/DynamicCanvas.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "utilities/extensions/SceneObjectExtensions.h"

using namespace platform;

namespace {

Ref<Object>& InstanceSlot() {
    static Ref<Object> instance;
    return instance;
}

}  // namespace

DynamicCanvas* DynamicCanvas::Instance() {
    Ref<Object>& slot = InstanceSlot();
    return slot ? static_cast<DynamicCanvas*>(slot.get()) : nullptr;
}

void DynamicCanvas::ForgetInstance() {
    InstanceSlot() = none;
}

// The container fields are public references to plain Objects, so the cast is checked: an object
// of another type reads as null, just like an empty field.
ui::RectTransform* DynamicCanvas::PersistentContainer() const {
    return _persistentContainer ? dynamic_cast<ui::RectTransform*>(_persistentContainer.get()) : nullptr;
}

ui::RectTransform* DynamicCanvas::TemporaryContainer() const {
    return _temporaryContainer ? dynamic_cast<ui::RectTransform*>(_temporaryContainer.get()) : nullptr;
}

Vector2 DynamicCanvas::Resolution() const {
    const ui::CanvasScaler* scaler = Scaler();
    return scaler ? scaler->referenceResolution() : Vector2(0, 0);
}

void DynamicCanvas::SetCanvasesEnabled(bool enabled) {
    // The first callback selects the active children, the second acts on them. Only the canvas
    // component is switched, so the children stay active.
    SceneObjectExtensions::GetChildren(
        &transform(), [](SceneObject& child) { return child.activeSelf(); },
        [enabled](SceneObject& child) {
            if (auto* canvas = child.GetComponent<ui::Canvas>()) canvas->SetEnabled(enabled);
        });
}

void DynamicCanvas::OnCreated() {
    // The base version does the component lookups, so the canvas is set up before it becomes
    // visible through Instance.
    CanvasBase::OnCreated();
    InstanceSlot() = this;
}

void DynamicCanvas::OnDestroy() {
    InstanceSlot() = none;
}
