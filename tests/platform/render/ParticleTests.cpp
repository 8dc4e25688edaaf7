// Particle systems and trails, simulated by the frame step on the headless host.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "tests/platform/render/SceneBuilders.h"
#include "tests/support/MathPrinters.h"

namespace platform::testing {
namespace {

class ParticleTest : public HeadlessRenderTest {
protected:
    // A system that emits nothing by itself and never moves or ages out its particles.
    ParticleSystem* AddSystem(bool playOnAwake = true) {
        Ref<SceneObject> o = SceneObject::Create("Effect");
        // The object stays inactive while the fields are set, because activation is what starts a
        // playOnAwake system. Tests change more fields and then activate it themselves.
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        // Far longer than the second or less that these tests simulate, so particles die only
        // where a test shortens this.
        ps->startLifetime = 100;
        ps->startSpeed = 0;
        ps->playOnAwake = playOnAwake;
        // All systems made here share one seed, which ASeedGivesTheSameParticles relies on.
        ps->randomSeed = 7;
        return ps;
    }
};

TEST_F(ParticleTest, RateAndBurstsEmitOnTimeInEveryLoop) {
    ParticleSystem* ps = AddSystem();
    ps->duration = 1;
    ps->rateOverTime = 10;
    // Each burst is a time in the loop and a number of particles.
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->sceneObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5) << "the burst at time 0 fires on Play";
    // At 10 per second a step of 0.1 s emits one particle, so 5 + 4 = 9 at 0.4 s.
    host.StepFrames(4, 0.1);
    EXPECT_EQ(ps->particleCount(), 9);
    // One particle from the rate and three from the burst: 9 + 1 + 3 = 13.
    host.StepFrames(1, 0.1);
    EXPECT_EQ(ps->particleCount(), 13) << "the burst at 0.5 s";
    // Five more from the rate make 18 at 1.0 s, where the loop ends and the time wraps to 0.
    host.StepFrames(5, 0.1);
    EXPECT_EQ(ps->particleCount(), 18 + 5) << "a new loop fires the time-0 burst again";
    EXPECT_NEAR(ps->time(), 0, 1e-4f);
}

// 50 per second gives five particles a step. Emission ends with the duration at 0.2 s, but the
// system goes on playing until its particles are gone, so isEmitting turns false well before
// isPlaying.
TEST_F(ParticleTest, ANonLoopingSystemEndsWhenItsLastParticleDies) {
    ParticleSystem* ps = AddSystem();
    ps->loop = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 50;
    ps->startLifetime = 0.5f;
    ps->sceneObject()->SetActive(true);
    host.StepFrames(2, 0.1);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isEmitting());
    host.StepFrames(2, 0.1);
    EXPECT_EQ(ps->particleCount(), 10) << "no emission after the duration";
    EXPECT_TRUE(ps->IsAlive());
    // This reaches 0.6 s. The five particles from the step ending at 0.1 s are now 0.5 s old; the
    // five from 0.2 s follow in the next step.
    host.StepFrames(2, 0.1);
    EXPECT_EQ(ps->particleCount(), 5) << "the first frame's particles reached their lifetime";
    EXPECT_TRUE(ps->isPlaying());
    host.Step(0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

// No frame is stepped here, so every change has to take effect within the call itself.
TEST_F(ParticleTest, PlayStopClearAndActivation) {
    ParticleSystem* ps = AddSystem(false);
    ps->maxParticles = 7;
    ps->sceneObject()->SetActive(true);
    EXPECT_FALSE(ps->isPlaying()) << "no play on awake";
    ps->Play();
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 7) << "capped at maxParticles";
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "stopped particles live out";
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 0) << "Play after Stop starts afresh";
    ps->Emit(3);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 3) << "Play while playing changes nothing";
    // With true, Stop also removes the particles; without it, above, they were left to live out.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
    // Set after the first activation, so it first matters when the object is activated again
    // below.
    ps->playOnAwake = true;
    ps->Emit(2);
    ps->sceneObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0) << "deactivation clears";
    ps->sceneObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "activation plays on awake";
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    ParticleSystem* local = AddSystem();
    ParticleSystem* world = AddSystem();
    world->simulationSpace = ParticleSystemSimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        // A radius of 0 puts the particle exactly at the object's origin, so the positions below
        // can be compared exactly.
        ps->shapeRadius = 0;
        ps->sceneObject()->SetActive(true);
        ps->Emit(1);
        // The object moves after the emission and no step follows: WorldPosition has to apply the
        // object's current place to a local particle and leave a world one where it was born.
        ps->transform().SetPosition({10, 0, 0});
    }
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vector3(10, 0, 0));
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vector3(0, 0, 0));
}

TEST_F(ParticleTest, GravityAndLifetimeCurvesShapeEachParticle) {
    ParticleSystem* ps = AddSystem();
    ps->gravityModifier = 1;
    ps->startLifetime = 2;
    ps->startColor = Color(1, 0.5f, 0.5f, 1);
    ps->sizeOverLifetime = LifetimeCurve::Linear(1, 0);
    ps->colorOverLifetime = Gradient::Between(Color::white(), Color(1, 1, 1, 0));
    ps->sceneObject()->SetActive(true);
    ps->Emit(1);
    // One second, half of the lifetime of 2: both curves stand at their middle, and gravity has
    // added 10 * 0.1 * -9.81 to the velocity.
    host.StepFrames(10, 0.1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(ps->CurrentSize(p), 0.5f, 1e-4f);
    // The start colour times the gradient: alpha 1 * 0.5, the other channels times 1.
    EXPECT_EQ(ps->CurrentColor(p), Color(1, 0.5f, 0.5f, 0.5f));
}

TEST_F(ParticleTest, ASeedGivesTheSameParticles) {
    ParticleSystem* a = AddSystem();
    ParticleSystem* b = AddSystem();
    for (ParticleSystem* ps : {a, b}) {
        ps->startSpeed = 3;
        ps->shapeType = ParticleSystemShapeType::Sphere;
        ps->sceneObject()->SetActive(true);
        ps->Emit(5);
    }
    // Comparing by index also requires both systems to keep their particles in the same order.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_LE(a->particles()[i].position.magnitude(), 1.0f) << "inside the shape's radius";
        EXPECT_NEAR(a->particles()[i].velocity.magnitude(), 3, 1e-4f);
    }
}

TEST_F(ParticleTest, TrailsRecordMovementAndForgetOldPoints) {
    Ref<SceneObject> o = SceneObject::Create("Runner");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    host.Step(0.1);
    EXPECT_EQ(trail->positionCount(), 1);
    // The recorded point is at the origin, 0.2 away, and a new one needs 0.5.
    o->transform().SetPosition({0.2f, 0, 0});
    host.Step(0.1);
    EXPECT_EQ(trail->positionCount(), 1) << "closer than minVertexDistance";
    o->transform().SetPosition({1, 0, 0});
    host.Step(0.1);
    EXPECT_EQ(trail->positionCount(), 2);
    // Points are ordered from oldest to newest, so index 1 is the new one.
    EXPECT_EQ(trail->GetPosition(1), Vector3(1, 0, 0));
    EXPECT_THROW(trail->GetPosition(2), std::out_of_range);
    // The points date from 0.1 s and 0.3 s. At 0.7 s they are 0.6 and 0.4 s old, and the limit is
    // 0.5.
    host.StepFrames(4, 0.1);
    EXPECT_EQ(trail->positionCount(), 1) << "the first point aged out";
    // Points already recorded go on ageing while emission is off, so the trail empties by itself.
    trail->emitting = false;
    host.StepFrames(6, 0.1);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    // A step with emission on comes before Clear, so that the final zero is not just the count
    // left from above.
    host.Step(0.1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace platform::testing
