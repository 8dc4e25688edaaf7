#include "gameplay/cameras/CamerasTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "gameplay/cameras/CCameraPoints.h"
#include "platform/camera/CameraTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void RegisterCamerasTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterCameraTypes();
        using Vornek::Quillmore::Components::CCameraPoints;
        RegisterType<CCameraPoints, Tessaly::Core::EntityComponent<>>("Vornek.Quillmore.Components.CCameraPoints")
            .Fields([](CCameraPoints& c, FieldVisitor& v) { v("cameraPoints", c.cameraPoints); });
        return true;
    }();
    (void)done;
}
