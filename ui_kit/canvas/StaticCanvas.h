#pragma once
// StaticCanvas: the drawing layer of the screens, dialogs, the fade cover and the modal blocker.
// The first one becomes Instance (never cleared; a destroyed one reads as absent) and later ones
// destroy themselves at creation. Each frame it makes its own alpha group non-interactable while a
// GUI beneath it plays a non-looping animator state named "Open" or "Close", or while an input
// block is set; the animators are collected again only when its number of children changes.
#include <vector>

#include "ui_kit/canvas/CanvasBase.h"

namespace platform::ui {
class CanvasGroup;
}

class StaticCanvas : public CanvasBase {
public:
    // The live static canvas, or null.
    static StaticCanvas* Instance();

    // The full-screen fade cover used by the GUI manager's fades (editor-set), or null.
    platform::ui::CanvasGroup* FadeCanvasGroup() const;
    void SetInputBlock(bool blocked);
    platform::Vector2 ReferenceResolution();

    platform::Ref<platform::Object> fadeCanvasGroup;  // a platform::ui::CanvasGroup

protected:
    void OnCreated() override;
    void OnUpdate() override;
};
