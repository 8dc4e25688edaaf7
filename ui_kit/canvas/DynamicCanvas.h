#pragma once
// DynamicCanvas: the second screen-space layer, with a persistent and a temporary container for
// content placed on it. Instance follows the last one created and is cleared when it is destroyed.
#include "ui_kit/canvas/CanvasBase.h"

class DynamicCanvas : public CanvasBase {
public:
    static DynamicCanvas* Instance();

    platform::ui::RectTransform* PersistentContainer() const;
    platform::ui::RectTransform* TemporaryContainer() const;
    platform::Vector2 Resolution() const;
    // Enables or disables the own drawing layer of each active direct child that has one.
    void SetCanvasesEnabled(bool enabled);

protected:
    void OnCreated() override;
    void OnDestroy() override;
};
