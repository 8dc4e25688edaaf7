#pragma once
// ParticleSystem: emits, moves and ages particles, drawn as camera-facing quads with its material
// (a white "Transparent" one when none is set). The render module simulates every live system
// once per frame after the after-update callbacks (scaled time), whether or not anything draws.
//
// Decisions:
// - Play starts from time 0 with no particles unless the system is already playing. Stop ends
//   emission and lets the particles live out; Stop(true) also clears them. Clear removes the
//   particles only. Enabling the component (or activating its object) plays it when playOnAwake
//   is set; disabling it stops and clears it.
// - isPlaying is true from Play until Stop, or for a system that does not loop, until its
//   duration has passed and its last particle died. IsAlive is isPlaying or any particle left.
// - Emission: rateOverTime particles per second, spread over frames (fractions carry over);
//   bursts emit their count when the cycle's time passes theirs, again in every loop. Never more
//   than maxParticles live at once.
// - Shapes: Cone (from a disc of `shapeRadius` in the local x/y plane, directions spreading up
//   to `shapeAngle` degrees away from local +z) and Sphere (from inside a ball of `shapeRadius`,
//   directions outwards).
// - Local simulation space keeps particles in the object's space (they move with it); World
//   space leaves them where they were emitted. Gravity is (0, -9.81, 0) * gravityModifier.
// - Size and colour over lifetime multiply the start size and colour by the curve and gradient
//   at age / lifetime.
// - Randomness comes from the system's own generator (randomSeed, or the instance id when it is
//   0), so particles never disturb the engine's generator.
// - A system beneath a UI canvas is drawn by the UI pass, in the canvas's drawing order, and by no
//   camera (drawnOnScreen, answered by the UI module).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"

namespace platform {

class FieldVisitor;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Cone, Sphere };

struct ParticleBurst {
    float time = 0;
    int count = 10;
    void VisitFields(FieldVisitor& visitor);
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    void Play();
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emits `count` particles now (even when stopped), within maxParticles.
    void Emit(int count);
    bool IsAlive() const { return _playing || !_particles.empty(); }
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && (loop || _time < duration); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds since Play in the current cycle.
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }
    // Advances the system by `dt` seconds (the frame step calls this).
    void Simulate(float dt);
    // True when a UI layer draws this system instead of the cameras.
    bool drawnOnScreen() const { return _screenSpaceTest && _screenSpaceTest(*this); }
    // The UI module's test for drawnOnScreen.
    static void SetScreenSpaceTest(bool (*test)(const ParticleSystem&)) { _screenSpaceTest = test; }
    // A particle's world position and its size and colour now.
    Vector3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    float duration = 5;
    bool loop = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float shapeAngle = 25;
    float shapeRadius = 1;
    LifetimeCurve sizeOverLifetime;
    Gradient colorOverLifetime;
    Ref<Material> material;
    uint32_t randomSeed = 0;

    static void VisitFields(ParticleSystem& system, FieldVisitor& visitor);

    void OnEnable() override;
    void OnDisable() override;

private:
    inline static bool (*_screenSpaceTest)(const ParticleSystem&) = nullptr;
    float NextFloat();  // 0..1
    void EmitOne();
    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0;
    float _emitCarry = 0;
    uint32_t _rng = 0;
};

}  // namespace platform
