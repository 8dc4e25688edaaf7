/*
 * Registers the two camera types with their field visitors, once per process: the initialiser of a
 * function-local static does the work on the first call, and later calls find it done. Core types
 * go first, ahead of the types that name Behaviour as their base.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraPoint.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterCameraTypes() {
    static const bool done = [] {
        RegisterCoreTypes();
        RegisterType<CameraPoint, Behaviour>("Platform.CameraPoint").Fields([](CameraPoint& p, FieldVisitor& v) {
            p.VisitFields(v);
        });
        RegisterType<CameraBrain, Behaviour>("Platform.CameraBrain").Fields([](CameraBrain& b, FieldVisitor& v) {
            b.VisitFields(v);
        });
        return true;
    }();
    (void)done;
}

}  // namespace platform
