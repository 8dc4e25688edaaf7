#pragma once
// Registers the camera module's types (CameraPoint, CameraBrain). Idempotent; the launcher and
// the tests call it.
namespace platform {

void RegisterCameraTypes();

}  // namespace platform
