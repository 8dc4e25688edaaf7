/*
 * Checks that DestroyAfterPlay removes its object one frame after the particle system on it has
 * ended, and leaves alone objects that have no such system or have lost it.
 */
#include "utilities/DestroyAfterPlay.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/TestHost.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

struct DestroyAfterPlayTest : ::testing::Test {
    // Members are initialised in declaration order, so the types are registered before the host is
    // built.
    bool registered = (RegisterUtilitiesTypes(), RegisterRenderTypes(), true);
    TestHost host;
};

TEST_F(DestroyAfterPlayTest, TheObjectGoesInTheFrameAfterTheLastParticleDied) {
    auto effect = SceneObject::Create("Puff");
    // The object stays inactive until the particle settings and DestroyAfterPlay are in place, so
    // activation meets the finished setup.
    effect->SetActive(false);
    auto* ps = effect->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {ParticleBurst{0, 3}};
    ps->startLifetime = 0.35f;
    effect->AddComponent<DestroyAfterPlay>();
    effect->SetActive(true);

    int frames = 0;
    // Three frames cover 0.3 s, short of the 0.35 s lifetime, so a fourth is needed. The cap of
    // 100 ends the loop if the particles never die.
    while (ps->IsAlive() && frames < 100) {
        host.Step(0.1);
        ++frames;
        EXPECT_TRUE(effect) << "gone while alive, frame " << frames;
    }
    EXPECT_EQ(frames, 4);  // 0.35 s of particle life, in frames of 0.1 s
    EXPECT_TRUE(effect);
    host.Step(0.1);
    EXPECT_FALSE(effect);
    EXPECT_TRUE(host.log().Entries().empty());
}

TEST_F(DestroyAfterPlayTest, AnObjectWithoutAParticleSystemStays) {
    auto plain = SceneObject::Create("Plain");
    plain->AddComponent<DestroyAfterPlay>();
    auto emptied = SceneObject::Create("Emptied");
    auto* ps = emptied->AddComponent<ParticleSystem>();
    emptied->AddComponent<DestroyAfterPlay>();
    host.Step();
    Object::DestroyImmediate(ps);  // the system is gone, not finished
    host.StepFrames(5);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(emptied);
}

}  // namespace
