#pragma once
// StaticCanvas: the drawing layer of the screens, dialogs, the fade cover and the modal blocker.
// The first one becomes Instance (never cleared while the engine runs; a destroyed one reads as
// absent) and later ones destroy themselves at creation, without the base's creation step.
//
// Input block: each frame it makes its own alpha group non-interactable while a GUI beneath it plays
// a non-looping animator state named "Open" or "Close" at a positive speed (normalized time strictly
// between 0 and 1), or while SetInputBlock(true) holds. The animators (those of the canvas and its
// active descendants that have both states in their first layer) are collected again only when its
// number of direct children changes, and the frame of a re-collection leaves the flag as it was.
// Without an alpha group on the canvas there is nothing to switch.
#include <array>
#include <vector>

#include "platform/animation/Animator.h"
#include "ui_kit/canvas/CanvasBase.h"

namespace platform::ui {
class CanvasGroup;
}

class StaticCanvas : public CanvasBase {
public:
    StaticCanvas();

    // The live static canvas, or null.
    static StaticCanvas* Instance();
    // Forgets the instance; the kit does this when an engine shuts down.
    static void ForgetInstance();

    // The full-screen fade cover used by the GUI manager's fades (editor-set), or null.
    platform::ui::CanvasGroup* FadeCanvasGroup() const;
    void SetInputBlock(bool blocked);
    // The scaler's reference resolution; (0, 0) without a scaler.
    platform::Vector2 ReferenceResolution();

    platform::Ref<platform::Object> fadeCanvasGroup;  // a platform::ui::CanvasGroup

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void CollectAnimators();
    bool AnimationBlocksInput() const;

    bool _inputBlocked = false;
    std::array<int, 2> trackedStates;
    std::vector<platform::Ref<platform::Animator>> currentAnimators;
    int childCount = 0;
    platform::Ref<platform::Object> canvasGroup;
};
