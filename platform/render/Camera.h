#pragma once
// Camera: a view of the scene drawn into a rectangle of the screen. Perspective (vertical field
// of view in degrees) or orthographic (half the view height in world units); the aspect follows
// the screen (Screen::width/height times the viewport rectangle) unless set.
//
// Conversions, all in the engine's left-handed space (the camera looks along its +z):
// - Screen points are pixels with the origin at the bottom left; viewport points are 0..1 over
//   the camera's rectangle. For both, z is the distance in world units in front of the camera,
//   along its forward axis (not along the ray).
// - ScreenToWorldPoint/ViewportToWorldPoint invert WorldToScreenPoint/WorldToViewportPoint for
//   points in front of the camera; the camera's scale is ignored.
// - ScreenPointToRay starts on the near plane: through the pixel from the eye in perspective,
//   along the camera's forward axis in orthographic mode.
// Camera::main() is the first enabled camera (in creation order) on an active object tagged
// "MainCamera". Cameras draw in increasing depth; clear flags say what is behind the scene: the
// skybox colour (RenderSettings), the background colour, only depth, or nothing. Layers outside
// the culling mask are not drawn.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/math/Math.h"

namespace platform {

class FieldVisitor;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    float fieldOfView() const { return _fieldOfView; }
    // Clamped to 0.00001 .. 179 degrees.
    void SetFieldOfView(float degrees);
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float value) { _orthographicSize = value; }
    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float value) { _near = value; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float value) { _far = value; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color backgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    float depth() const { return _depth; }
    void SetDepth(float value) { _depth = value; }
    // The viewport rectangle in 0..1 of the screen.
    Rect rect() const { return _rect; }
    void SetRect(Rect value) { _rect = value; }
    unsigned cullingMask() const { return _cullingMask; }
    void SetCullingMask(unsigned mask) { _cullingMask = mask; }

    // The viewport in pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }

    // World to view space (GL convention: the view looks down -z).
    Matrix4x4 worldToCameraMatrix() const;
    // Raises std::invalid_argument for a degenerate volume (near == far, zero size).
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    static void VisitFields(Camera& camera, FieldVisitor& visitor);

private:
    bool _orthographic = false;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    float _near = 0.3f;
    float _far = 1000;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.192f, 0.302f, 0.475f, 0};
    float _depth = 0;
    Rect _rect{0, 0, 1, 1};
    unsigned _cullingMask = LayerMask::Everything;
    float _aspect = 0;  // 0: from the screen
};

}  // namespace platform
