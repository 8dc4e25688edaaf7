/*
 * Emits, ages and moves particles, kept in one vector that readers walk to draw them. Play resets
 * the clock and fires the opening bursts; after that Simulate must be called each step to move and
 * remove particles, then emit new ones through Emit and EmitOne. Those draw from a private random
 * state seeded on first use. Positions are stored in the simulation space, so readers go through
 * WorldPosition, while size and colour are worked out from age on demand.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

void ParticleBurst::VisitFields(FieldVisitor& v) {
    v("time", time);
    v("count", count);
}

ParticleSystem::ParticleSystem() {
    detail::ListOf<ParticleSystem>().Add(this);
}

ParticleSystem::~ParticleSystem() {
    detail::ListOf<ParticleSystem>().Remove(this);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    _particles.clear();
    // Seeded once, so a later Play continues the random sequence instead of repeating it. The
    // fallback sets the lowest bit because xorshift never leaves a zero state.
    if (_rng == 0) _rng = randomSeed ? randomSeed : static_cast<uint32_t>(instanceId() * 2654435761u) | 1u;
    // Bursts at time 0 fire at once.
    for (const ParticleBurst& b : bursts)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

float ParticleSystem::NextFloat() {
    // xorshift32
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    if (_rng == 0) _rng = randomSeed ? randomSeed : static_cast<uint32_t>(instanceId() * 2654435761u) | 1u;
    // Particles over the cap are dropped, not queued; a negative cap counts as zero.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < std::max(0, maxParticles); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Vector3 position, direction;
    if (shapeType == ParticleSystemShapeType::Sphere) {
        Vector3 d;
        // Points outside the unit ball are redrawn to keep the spread even, and those at its very
        // centre because they give no usable direction.
        do {
            d = Vector3(NextFloat() * 2 - 1, NextFloat() * 2 - 1, NextFloat() * 2 - 1);
        } while (d.sqrMagnitude() > 1 || d.sqrMagnitude() < 1e-8f);
        position = d * shapeRadius;
        direction = d.normalized();
    } else {
        float angle = NextFloat() * 2 * Mathf::PI;
        // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which
        // encloses a quarter of the disc.
        float r = std::sqrt(NextFloat());
        Vector2 disc(std::cos(angle) * r, std::sin(angle) * r);
        position = Vector3(disc.x, disc.y, 0) * shapeRadius;
        // The tilt grows with distance from the centre: at 45 degrees the tangent is 1, so a rim
        // point leaves at 45 degrees and the centre goes straight along z. The clamp keeps the
        // tangent finite.
        float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        direction = Vector3(disc.x * spread, disc.y * spread, 1).normalized();
    }
    Particle p;
    // Kept above zero because CurrentSize and CurrentColor divide by it.
    p.lifetime = std::max(0.0001f, startLifetime);
    p.startSize = startSize;
    p.startColor = startColor;
    p.position = position;
    p.velocity = direction * startSpeed;
    if (simulationSpace == ParticleSystemSimulationSpace::World && ownerOrNull()) {
        const Transform& t = transform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(p.velocity);
    }
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what is there, then emit.
    Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
    // Local velocities need gravity in the object's axes, so that it still pulls down in the world
    // when the object is tilted.
    if (simulationSpace == ParticleSystemSimulationSpace::Local && ownerOrNull())
        gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;

    float before = _time;
    float after = _time + dt;
    float cycle = std::max(0.0001f, duration);
    // Bursts whose time lies in (before, after], per cycle crossed.
    auto fireBursts = [&](float from, float to) {
        for (const ParticleBurst& b : bursts)
            if (b.time > from && b.time <= to) Emit(b.count);
    };
    if (loop) {
        float t = before;
        float remaining = dt;
        // With a cycle of 5, a time of 4.9 and a dt of 0.3, the first pass covers (4.9, 5], wraps
        // and fires the time 0 bursts; the second covers (0, 0.2]. The pass limit bounds the work
        // when dt is huge against the cycle.
        for (int cycles = 0; remaining > 0 && cycles < 1000; ++cycles) {
            float step = std::min(remaining, cycle - t);
            fireBursts(t, t + step);
            t += step;
            remaining -= step;
            if (t >= cycle) {
                t -= cycle;
                fireBursts(-1, 0);  // bursts at time 0 of the new cycle
            }
        }
        _time = t;
    } else {
        fireBursts(before, std::min(after, cycle));
        _time = std::min(after, cycle);
    }
    // A system that does not loop emits only for the part of the step inside its duration.
    float emitting = loop ? dt : std::max(0.0f, std::min(after, cycle) - before);
    // At 10 per second and a dt of 0.016, each step adds 0.16; the seventh reaches 1.12, emits one
    // and carries 0.12.
    _emitCarry += std::max(0.0f, rateOverTime) * emitting;
    int whole = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(whole);
    Emit(whole);
    if (!loop && _time >= cycle && _particles.empty()) _playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSystemSimulationSpace::Local && ownerOrNull())
        return transform().TransformPoint(p.position);
    return p.position;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    return p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

void ParticleSystem::VisitFields(ParticleSystem& s, FieldVisitor& v) {
    v("duration", s.duration);
    v("loop", s.loop);
    v("startLifetime", s.startLifetime);
    v("startSpeed", s.startSpeed);
    v("startSize", s.startSize);
    v("startColor", s.startColor);
    v("gravityModifier", s.gravityModifier);
    v("simulationSpace", s.simulationSpace);
    v("playOnAwake", s.playOnAwake);
    v("maxParticles", s.maxParticles);
    v("rateOverTime", s.rateOverTime);
    v("bursts", s.bursts);
    v("shapeType", s.shapeType);
    v("shapeAngle", s.shapeAngle);
    v("shapeRadius", s.shapeRadius);
    v("sizeOverLifetime", s.sizeOverLifetime);
    v("colorOverLifetime", s.colorOverLifetime);
    v("material", s.material);
    v("randomSeed", s.randomSeed);
}

}  // namespace platform
