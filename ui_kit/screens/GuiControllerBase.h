#pragma once
// GuiControllerBase: what the GUI manager needs of every GUI: the display mode it was shown in,
// its own drawing layer in the dialog modes, hiding and showing, the answer to the back key and
// the events OnOpen (open animation ended), OnClose (close animation ended) and
// HiddenStateChanged. OnOpen and OnClose are never empty (a do-nothing action by default).
// Hide without an own layer moves the UI rectangle out of view to (5000, 0) and back to (0, 0);
// with one it disables and enables the layer.
#include <functional>

#include "platform/core/Delegate.h"
#include "ui_kit/gui/DisplayMode.h"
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
    std::function<void()> OnOpen;
    std::function<void()> OnClose;

    virtual void Dispose() {}
    virtual void Setup(DisplayMode mode);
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

    DisplayMode _displayMode = DisplayMode::Persistent;
    platform::Ref<platform::Object> _canvas;  // a platform::ui::Canvas
    bool _isHidden = false;
};
