/*
 * Checks how UpdateProvider passes frame updates, physics steps and after-update calls on to
 * subscribed components. A Ticker subscribes, the host steps the engine, and the counters and log
 * show which handlers ran. The later tests turn to the provider's own life: it must not be created
 * again during teardown, and one placed by hand is adopted at the first Instance call.
 */
#include "architecture/UpdateProvider.h"

#include <stdexcept>

#include "tests/architecture/ArchitectureFixture.h"

namespace architecturetests {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// Records what the provider calls, so that tests can count the calls and compare the frame times.
class Ticker : public UpdatableComponent {
public:
    std::vector<float> updates;
    int physicsSteps = 0;
    int afterUpdates = 0;
    bool fail = false;

protected:
    void OnProviderUpdate(float dt) override {
        // Throws before anything is recorded, so a failing ticker has no updates to show.
        if (fail) throw std::runtime_error("the ticker broke");
        updates.push_back(dt);
    }
    void OnProviderPhysicsStep() override { ++physicsSteps; }
    void OnProviderAfterUpdate() override { ++afterUpdates; }
};

using UpdateProviderTest = ArchitectureTest;

TEST_F(UpdateProviderTest, AHandlerIsRaisedOncePerFrameHoweverOftenItSubscribed) {
    Ticker* ticker = SceneObject::Create("Ticker")->AddComponent<Ticker>();
    ticker->SubscribeUpdate();
    ticker->SubscribeUpdate();
    ticker->SubscribePhysicsStep();
    ticker->SubscribeAfterUpdate();
    UpdateProvider* provider = UpdateProvider::Instance();
    EXPECT_EQ(provider->objectName(), "UpdateProvider");
    EXPECT_TRUE(provider->sceneObject()->persistent());
    // The second subscription is ignored, so the handler is held once.
    EXPECT_EQ(provider->OnUpdate.count(), 1u);

    host.Step(0.02);
    host.Step(0.04);
    EXPECT_EQ(ticker->updates, (std::vector<float>{0.02f, 0.04f}));
    // Physics steps follow the elapsed time, not the frames: 0.02 and 0.04 seconds give three
    // steps in two frames, one and then two at a step of 0.02.
    EXPECT_EQ(ticker->physicsSteps, 3);
    EXPECT_EQ(ticker->afterUpdates, 2);

    // A single call ends the subscription although SubscribeUpdate was called twice.
    ticker->UnsubscribeUpdate();
    host.Step(0.02);
    EXPECT_EQ(ticker->updates.size(), 2u);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(UpdateProviderTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    Ticker* failing = SceneObject::Create("Failing")->AddComponent<Ticker>();
    Ticker* healthy = SceneObject::Create("Healthy")->AddComponent<Ticker>();
    failing->fail = true;
    // The failing ticker subscribes first, so its exception comes up while the healthy one is
    // still waiting for its turn.
    failing->SubscribeUpdate();
    healthy->SubscribeUpdate();
    host.Step(0.02);
    EXPECT_EQ(healthy->updates.size(), 1u);
    EXPECT_EQ(TakeLog(), Lines{"Exception: the ticker broke"});
}

TEST_F(UpdateProviderTest, DestroyingAComponentAfterTheProviderMakesNoNewProvider) {
    Ticker* ticker = SceneObject::Create("Ticker")->AddComponent<Ticker>();
    ticker->SubscribeUpdate();
    // The provider goes first while the ticker is still subscribed, as can happen when a scene is
    // torn down.
    Object::DestroyImmediate(UpdateProvider::Instance()->ownerOrNull());
    EXPECT_FALSE(UpdateProvider::IsProviderAlive());
    // The component's cleanup must not go through a lookup that creates a provider, or a new one
    // would turn up in the check below.
    Object::DestroyImmediate(ticker->ownerOrNull());
    EXPECT_TRUE(SceneObject::FindObjectsOfType<UpdateProvider>().empty());
    EXPECT_FALSE(UpdateProvider::IsProviderAlive());
}

TEST_F(UpdateProviderTest, AProviderPlacedByHandIsUsedAfterAnErrorLineAndKeptAcrossScenes) {
    UpdateProvider* placed = SceneObject::Create("Placed")->AddComponent<UpdateProvider>();
    // Placing the component is not enough; the provider counts as alive after the first Instance
    // call has adopted it.
    EXPECT_FALSE(UpdateProvider::IsProviderAlive());
    EXPECT_EQ(UpdateProvider::Instance(), placed);
    EXPECT_TRUE(UpdateProvider::IsProviderAlive());
    EXPECT_TRUE(placed->sceneObject()->persistent());
    EXPECT_EQ(UpdateProvider::Instance(), placed);
    // Instance was called twice, but the error comes once.
    EXPECT_EQ(TakeLog(), Lines{"Error: Dont create UpdateProvider manually"});
}

}  // namespace
}  // namespace architecturetests
