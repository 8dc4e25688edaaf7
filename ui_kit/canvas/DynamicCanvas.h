#pragma once
// DynamicCanvas: the second screen-space layer, with a persistent and a temporary container for
// content placed on it. Instance follows the last one created (an earlier one is not destroyed) and
// is cleared when a dynamic canvas is destroyed.
#include "ui_kit/canvas/CanvasBase.h"

class DynamicCanvas : public CanvasBase {
public:
    static DynamicCanvas* Instance();
    // Forgets the instance; the kit does this when an engine shuts down.
    static void ForgetInstance();

    platform::ui::RectTransform* PersistentContainer() const;
    platform::ui::RectTransform* TemporaryContainer() const;
    // The scaler's reference resolution; (0, 0) without a scaler.
    platform::Vector2 Resolution() const;
    // Enables or disables the own drawing layer of each active direct child that has one.
    void SetCanvasesEnabled(bool enabled);

    platform::Ref<platform::Object> _persistentContainer;  // a platform::ui::RectTransform
    platform::Ref<platform::Object> _temporaryContainer;   // a platform::ui::RectTransform

protected:
    void OnCreated() override;
    void OnDestroy() override;
};
