/*
 * Follows the object that runs routines from before it exists to the end of its engine. The host
 * appears once the engine reports its first scene; until then Run and Stop throw. A counting
 * routine shows through its shared counter when it is resumed.
 */
#include "utilities/RoutineHost.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"
#include "utilities/UtilitiesTypes.h"

using namespace platform;
using platform::testing::TestHost;

namespace {

// Counts once per resumption and then waits for the next frame. It has no end, so only a stop or
// the engine's end halts the count.
Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_yield nullptr;
    }
}

struct RoutineHostTest : ::testing::Test {
    RoutineHostTest() { RegisterUtilitiesTypes(); }
};

TEST_F(RoutineHostTest, TheHostComesAfterTheFirstSceneAndAnEarlyUseIsNotLatched) {
    TestHost host;
    int frames = 0;
    EXPECT_EQ(RoutineHost::Instance(), nullptr);
    // The refused routine has not run even its first step, which is why the counter is still 0
    // below.
    EXPECT_THROW(RoutineExtension::Run(CountFrames(frames)), std::logic_error);
    EXPECT_THROW(RoutineExtension::Stop({}), std::logic_error);
    EXPECT_EQ(frames, 0);

    host.engine().FirstSceneLoaded();
    auto object = SceneObject::Find("RoutineHost [Created in runtime]");
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->persistent());
    ASSERT_NE(RoutineHost::Instance(), nullptr);
    EXPECT_EQ(dynamic_cast<RoutineHost*>(RoutineHost::Instance()), object->GetComponent<RoutineHost>());

    RoutineHandle handle = RoutineExtension::Run(CountFrames(frames));
    EXPECT_EQ(frames, 1);  // runs at once up to its first wait
    host.StepFrames(2);
    EXPECT_EQ(frames, 3);
    RoutineExtension::Stop(handle);
    host.StepFrames(2);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(IsRoutineRunning(handle));
}

TEST_F(RoutineHostTest, EachEngineGetsItsOwnHost) {
    int frames = 0;
    {
        TestHost host;
        host.engine().FirstSceneLoaded();
        RoutineExtension::Run(CountFrames(frames));
    }
    EXPECT_EQ(RoutineHost::Instance(), nullptr);
    TestHost host;
    host.engine().FirstSceneLoaded();
    RoutineExtension::Run(CountFrames(frames));
    host.Step();
    // One count comes from each Run and one from the step. A routine surviving from the first
    // engine would make it 4.
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(host.log().Entries().empty());
}

}  // namespace
