#pragma once
// DestroyAfterPlay: removes a finished particle effect. It looks up the particle system of its
// own object when it starts; from then on, in every frame's update, once that system exists and
// is no longer alive (no live particle, no further emission) it destroys its object. Particles
// are simulated after the update step, so the object goes in the frame after the last particle
// died. An object without a particle system stays.
#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"

class DestroyAfterPlay : public platform::Behaviour {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    platform::Ref<platform::ParticleSystem> _ps;
};
