/*
 * Converts between screen, UI and world positions by chaining camera projections with a
 * transform's local space. The short overloads only fill in defaults, the pointer for the position
 * and the main camera for the camera, and pass on to the full form of the same conversion. Nothing
 * is kept between calls, so each result reflects the input and cameras at that moment.
 */
#include "utilities/Utils.h"

#include "platform/input/Input.h"

using platform::Camera;
using platform::Vector3;

namespace {

// A touch gets z = 0, which ScreenToWorldPoint reads as zero distance from the camera.
Vector3 PointerPosition() {
    if (platform::Input::touchCount() > 0) {
        platform::Vector2 p = platform::Input::GetTouch(0).position;
        return {p.x, p.y, 0};
    }
    return platform::Input::mousePosition();
}

// Returns a reference, so the absent camera must be turned into an exception here, before the
// dereference.
const Camera& MainCamera() {
    const Camera* camera = Camera::main();
    if (!camera)
        throw platform::MissingObjectError(
            "There is no main camera (an enabled camera on an active object tagged MainCamera)");
    return *camera;
}

}  // namespace

platform::Vector2 Utils::GetWorldUIPosition(const Vector3& worldPosition, const platform::Transform& parent,
                                            const Camera& uiCamera, const Camera& worldCamera) {
    Vector3 screen = worldCamera.WorldToScreenPoint(worldPosition);
    Vector3 local = parent.InverseTransformPoint(uiCamera.ScreenToWorldPoint(screen));
    return {local.x, local.y};
}

Vector3 Utils::GetWorldPositionFromUI(const Vector3& screenPosition, const Camera& worldCamera) {
    return worldCamera.ScreenToWorldPoint(screenPosition);
}

Vector3 Utils::GetWorldPositionFromUI() {
    return GetWorldPositionFromUI(PointerPosition(), MainCamera());
}

Vector3 Utils::GetWorldPositionFromUI(const Camera& worldCamera) {
    return GetWorldPositionFromUI(PointerPosition(), worldCamera);
}

Vector3 Utils::GetWorldPositionFromUI(const Vector3& screenPosition, const Camera& worldCamera,
                                      const Vector3& canvasLocalScale) {
    return Vector3::Scale(GetWorldPositionFromUI(screenPosition, worldCamera), canvasLocalScale);
}

Vector3 Utils::GetWorldPositionFromUIZeroZ() {
    Vector3 point = GetWorldPositionFromUI();
    // Only z is overwritten after the conversion; x and y stay as the camera gave them.
    point.z = 0;
    return point;
}

Vector3 Utils::GetWorldPositionFromUIPerspective(const Vector3& screenPosition, const Camera& worldCamera) {
    platform::Ray ray = worldCamera.ScreenPointToRay(screenPosition);
    // The plane passes through the world origin with its normal along z, so each point on it has z
    // = 0.
    platform::Plane plane(Vector3::forward(), Vector3::zero());
    float distance = 0;
    return plane.Raycast(ray, distance) ? ray.GetPoint(distance) : ray.origin;
}

Vector3 Utils::GetWorldPositionFromUIPerspective() {
    return GetWorldPositionFromUIPerspective(PointerPosition(), MainCamera());
}

Vector3 Utils::GetWorldPositionFromUIPerspective(const Camera& worldCamera) {
    return GetWorldPositionFromUIPerspective(PointerPosition(), worldCamera);
}
