#pragma once
// GuiControllerBase: what the GUI manager needs of every GUI: the display mode it was shown in,
// its own drawing layer in the dialog modes, hiding and showing, the answer to the back key and
// the events OnOpen (open animation ended), OnClose (close animation ended) and
// HiddenStateChanged. OnOpen and HiddenStateChanged are multicast events that any number of handlers
// join and leave; OnClose is the single action that the GUI manager replaces before each animated
// close, and starts as a shared do-nothing action, so it is never empty.
// Hide without an own layer moves the UI rectangle out of view to (5000, 0) and back to (0, 0)
// (an object without a UI rectangle logs an error and is not moved; the rest of Hide goes on);
// with one it disables and enables the layer. The own layer is made for a dialog mode by Setup (the
// object's drawing layer, or a new one with the texture-coordinate channels 1 to 3) and kept.
#include <functional>

#include "platform/core/Delegate.h"
#include "ui_kit/screens/DisplayMode.h"
#include "ui_kit/screens/UICanvasGroupBase.h"

namespace platform::ui {
class Canvas;
}

class GuiControllerBase : public UICanvasGroupBase {
public:
    GuiControllerBase();

    bool DontDestroyWhenClose() const { return _dontDestroyWhenClose; }
    DisplayMode GetDisplayMode() const { return _displayMode; }
    bool IsHidden() const { return _isHidden; }
    // The own drawing layer set up for a dialog mode, or null.
    platform::ui::Canvas* OwnCanvas() const;

    platform::Event<void(bool)> HiddenStateChanged;
    platform::Event<void()> OnOpen;
    std::function<void()> OnClose;

    // Nothing in the base.
    virtual void Dispose() {}
    virtual void Setup(DisplayMode mode);
    // Raise OnOpen and OnClose in the base.
    virtual void AnimateOpen();
    virtual void AnimateClose();
    virtual void Hide(bool hidden);
    // True when the key was taken.
    virtual bool OnAndroidBackButton() { return true; }
    virtual bool InOwnCanvas() const { return IsDialogMode(_displayMode); }
    virtual void Close() = 0;

    bool _dontDestroyWhenClose = false;

protected:
    void SetDontDestroyWhenClose(bool value) { _dontDestroyWhenClose = value; }
    virtual void OnHide(bool /*hidden*/) {}
    // Raise OnOpen (its handlers as they are at this moment) and OnClose (an emptied one is skipped).
    void RaiseOnOpen();
    void RaiseOnClose();

    DisplayMode _displayMode = DisplayMode::Persistent;
    platform::Ref<platform::Object> _canvas;  // a platform::ui::Canvas
    bool _isHidden = false;
};
