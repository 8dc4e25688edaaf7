/*
 * The direction is the camera's forward, not the line to its position, so objects in different
 * places turn alike.
 */
#include "app_template/level/LookAtCamera.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace Vornek::Corvale::Components {

void LookAtCamera::OnUpdate() {
    if (Camera* camera = Camera::main())
        transform().SetRotation(Quaternion::LookRotation(camera->transform().forward()));
}

}  // namespace Vornek::Corvale::Components
