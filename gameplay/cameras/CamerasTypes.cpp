/*
 * Describes the camera point component and the two systems that work on it to the type registry.
 * Architecture and camera types go first because the entries build on them, and the local static
 * makes repeated calls do nothing.
 */
#include "gameplay/cameras/CamerasTypes.h"

#include "architecture/ArchitectureTypes.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/SystemAttributes.h"
#include "gameplay/cameras/CCameraPoints.h"
#include "gameplay/cameras/ESCameras.h"
#include "gameplay/cameras/ESCamerasForSuperLevel.h"
#include "platform/camera/CameraTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void RegisterCamerasTypes() {
    static const bool done = [] {
        RegisterArchitectureTypes();
        RegisterCameraTypes();
        using Vornek::Quillmore::Components::CCameraPoints;
        // The component must list its points in the order run, chase, evolution, since both
        // systems pick them by index.
        RegisterType<CCameraPoints, Tessaly::Core::EntityComponent<>>("Vornek.Quillmore.Components.CCameraPoints")
            .Fields([](CCameraPoints& c, FieldVisitor& v) { v("cameraPoints", c.cameraPoints); });
        using Tessaly::Core::OnEntitiesWithComponents;
        using Tessaly::Core::OnEntitySystem;
        using Tessaly::Core::RegisterAutomatically;
        using Vornek::Quillmore::Systems::ESCameras;
        using Vornek::Quillmore::Systems::ESCamerasForSuperLevel;
        // Both systems name the same component, so one entity with camera points serves the two:
        // this one changes priorities, the next one changes offsets.
        RegisterType<ESCameras, OnEntitySystem>("Vornek.Quillmore.Systems.ESCameras")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CCameraPoints>());
        RegisterType<ESCamerasForSuperLevel, OnEntitySystem>("Vornek.Quillmore.Systems.ESCamerasForSuperLevel")
            .Attribute(RegisterAutomatically{})
            .Attribute(OnEntitiesWithComponents::Of<CCameraPoints>());
        return true;
    }();
    (void)done;
}
