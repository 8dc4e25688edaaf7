/*
 * Places the camera with a transform that leaves out scale and derives everything from that: the
 * view and projection matrices, and the conversions between world, viewport and screen points.
 * World to screen goes through viewport space, and the way back runs the same two steps in
 * reverse. Screen pixels depend on pixelRect(), and so does the aspect unless one was set, so
 * results follow the current screen size. Each camera is on a shared list from construction to
 * destruction, and main() and allCameras() search that list.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

Camera::Camera() {
    detail::ListOf<Camera>().Add(this);
}

Camera::~Camera() {
    detail::ListOf<Camera>().Remove(this);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : detail::ListOf<Camera>().items())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    for (Camera* c : detail::ListOf<Camera>().items())
        if (c->isActiveAndEnabled() && c->ownerOrNull()->CompareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    _fieldOfView = std::clamp(degrees, 0.00001f, 179.0f);
}

// A rect from 0.5 to 1.25 across a 1920 pixel wide screen is cut to 0.5..1 and gives pixels 960 to
// 1920.
Rect Camera::pixelRect() const {
    // The rectangle is clipped to the screen, as the viewport is.
    float x0 = std::clamp(_rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(_rect.xMax(), 0.0f, 1.0f);
    float y0 = std::clamp(_rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(_rect.yMax(), 0.0f, 1.0f);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

// An override of zero or less counts as unset. A viewport without height gives 1, which avoids a
// division by zero.
float Camera::aspect() const {
    if (_aspect > 0) return _aspect;
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

namespace {

// Unit scale keeps local z in world units even when the object or its parents are scaled.
Matrix4x4 CameraPlacement(const Camera& camera) {
    const Transform& t = camera.transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
}

}  // namespace

// The z flip turns the forward +z into GL's -z: a point 10 units ahead gets view z -10.
Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::Scale({1, 1, -1}) * CameraPlacement(*this).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (_orthographic)
        return Matrix4x4::Ortho(-_orthographicSize * a, _orthographicSize * a, -_orthographicSize, _orthographicSize,
                                _near, _far);
    return Matrix4x4::Perspective(_fieldOfView, a, _near, _far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    Vector3 local = CameraPlacement(*this).inverse().MultiplyPoint3x4(position);
    float a = aspect();
    float halfHeight, halfWidth;
    if (_orthographic) {
        halfHeight = _orthographicSize;
    } else {
        // At distance z the view spans z * tan(fov / 2) up and down.
        halfHeight = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad) * local.z;
    }
    halfWidth = halfHeight * a;
    float x = halfWidth != 0 ? local.x / halfWidth : 0;
    float y = halfHeight != 0 ? local.y / halfHeight : 0;
    return {0.5f + 0.5f * x, 0.5f + 0.5f * y, local.z};
}

// Undoes WorldToViewportPoint by multiplying with the half extents at depth z. In perspective z =
// 0 makes them zero, so every x and y lands on the camera's position.
Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    float a = aspect();
    float halfHeight = _orthographic ? _orthographicSize : std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad) * position.z;
    float halfWidth = halfHeight * a;
    Vector3 local((position.x * 2 - 1) * halfWidth, (position.y * 2 - 1) * halfHeight, position.z);
    return CameraPlacement(*this).MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (position.x - r.x) / r.width : 0, r.height > 0 ? (position.y - r.y) / r.height : 0,
            position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// The z of the input is ignored; the near plane distance takes its place.
Ray Camera::ViewportPointToRay(Vector3 position) const {
    Vector3 onNear = ViewportToWorldPoint({position.x, position.y, _near});
    if (_orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::VisitFields(Camera& c, FieldVisitor& v) {
    v("orthographic", c._orthographic);
    v("fieldOfView", c._fieldOfView);
    v("orthographicSize", c._orthographicSize);
    v("nearClipPlane", c._near);
    v("farClipPlane", c._far);
    v("clearFlags", c._clearFlags);
    v("backgroundColor", c._background);
    v("depth", c._depth);
    v("rect", c._rect);
    v("cullingMask", c._cullingMask);
}

}  // namespace platform
