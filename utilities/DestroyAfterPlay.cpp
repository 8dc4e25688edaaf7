#include "utilities/DestroyAfterPlay.h"

#include "platform/core/SceneObject.h"

void DestroyAfterPlay::OnStart() {
    _ps = GetComponent<platform::ParticleSystem>();
}

void DestroyAfterPlay::OnUpdate() {
    // ParticleSystem::IsAlive (particles left) hides Object::IsAlive, which a Ref's liveness test
    // calls, so the system's own existence is asked of its Object base.
    const platform::Object* system = _ps.get();
    if (system && system->IsAlive() && !_ps->IsAlive()) platform::Object::Destroy(sceneObject().get());
}
