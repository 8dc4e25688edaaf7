#pragma once
// CanvasBase: the base of the kit's two screen-space drawing layers (StaticCanvas, DynamicCanvas).
// At creation it looks up the own UI rectangle, scaler and drawing layer; with a scaler the object is
// kept across scene loads, without one it logs that no canvas scaler was found and stays in its scene.
// At its first frame a scaler in constant-pixel-size mode gets the factor screen width / 1080 (a
// 1080-pixel-wide screen draws at 1); other modes are left alone.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {
class FieldVisitor;
}
namespace platform::ui {
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace platform::ui

class CanvasBase : public platform::Behaviour {
public:
    platform::ui::RectTransform* CanvasUiRect() const;
    // The rectangle of the own UI rectangle; empty without one.
    platform::Rect CanvasRect() const;
    // The drawing layer on the same object (its sorting order places the GUIs' own layers).
    platform::ui::Canvas* CanvasObject() const;

    // The constant-pixel-size mode.
    virtual int GetUiScaleMode() const { return 0; }

protected:
    void OnCreate() final;
    void OnStart() final;
    virtual void OnCreated();
    virtual void OnStarted();

    platform::ui::CanvasScaler* Scaler() const;

    platform::Ref<platform::Object> _canvasScaler;
    platform::Ref<platform::Object> _canvasTransform;
    platform::Ref<platform::Object> _canvasObject;
};
