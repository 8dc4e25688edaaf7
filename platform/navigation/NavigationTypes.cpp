/*
 * Registers the agent type once: the first call runs the static's initializer, which registers the
 * physics types before tying the agent's field table to its VisitFields.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

void RegisterNavigationTypes() {
    static const bool done = [] {
        RegisterPhysicsTypes();
        RegisterType<NavMeshAgent, Behaviour>("Platform.NavMeshAgent").Fields([](NavMeshAgent& a, FieldVisitor& v) {
            a.VisitFields(v);
        });
        return true;
    }();
    (void)done;
}

}  // namespace platform
