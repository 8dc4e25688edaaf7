/*
 * Checks the legacy Animation component, which keeps one state per clip and poses the objects
 * below it. A test adds clips, changes states directly or calls Play, then lets the host advance
 * time and reads Body's transform. Sample applies the enabled states at their present times
 * without moving time or firing events, whereas advancing through the host does both. Clip times
 * and steps are mostly binary fractions such as 0.125, so the expected times come out exact.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "tests/platform/animation/AnimationTestSupport.h"

using namespace platform;
using namespace platform::testing;

namespace {

// "Model" with a child "Body" and a legacy player on the model. Each clip moves one property of
// Body from 0 to 1 over 0.5 s.
struct Players : ::testing::Test {
    // Declared first, so it is built before the scene objects and destroyed after them.
    TestHost host;
    Ref<SceneObject> model, body;
    Animation* player = nullptr;

    Players() {
        RegisterAnimationTestTypes();
        model = SceneObject::Create("Model");
        body = SceneObject::Create("Body");
        body->transform().SetParent(&model->transform(), false);
        player = model->AddComponent<Animation>();
    }
    static Ref<AnimationClip> Grow(const std::string& name, const char* property = "localScale.x",
                                   WrapMode mode = WrapMode::Default) {
        return MakeClip(name, {{"Body", property, {{0, 0}, {0.5f, 1}}}}, mode);
    }
    // Reads whichever object body refers to now; the wrap mode test points it at a new one for
    // each case.
    float ScaleX() const { return body->transform().localScale().x; }
};

TEST_F(Players, StatesByNameAndIndex) {
    auto open = Grow("open"), close = Grow("close"), pop = Grow("pop");
    player->AddClip(open);
    player->AddClip(close);
    // SetClip also creates a state, which follows the two added before it and so has index 2.
    player->SetClip(pop);
    ASSERT_EQ(player->GetClipCount(), 3);
    EXPECT_EQ(player->GetState(0)->name(), "open");
    EXPECT_EQ(player->GetState(2)->name(), "pop");
    EXPECT_EQ(player->GetState(-1), nullptr);
    EXPECT_EQ(player->GetState(3), nullptr);
    EXPECT_EQ((*player)["nope"], nullptr);
    AnimationState* state = (*player)["close"];
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->length(), 0.5f);
    EXPECT_EQ(state->clip(), close.get());
    EXPECT_EQ(state->wrapMode(), WrapMode::Default);
    EXPECT_FALSE(state->enabled());

    auto other = Grow("other");
    player->AddClip(other, "open");  // same name: replaces the clip in place
    EXPECT_EQ(player->GetClipCount(), 3);
    EXPECT_EQ(player->GetState(0)->clip(), other.get());
    EXPECT_THROW(player->AddClip(none), std::invalid_argument);
    EXPECT_THROW(state->SetNormalizedTime(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

TEST_F(Players, SamplePosesEnabledStatesWithoutAdvancing) {
    player->AddClip(Grow("open"));
    player->AddClip(Grow("lift", "localPosition.y"));
    AnimationState* state = (*player)["open"];
    // Half of a 0.5 s clip is 0.25 s, where the scale has grown from 0 to 0.5.
    state->SetNormalizedTime(0.5f);
    state->SetEnabled(true);
    state->SetWeight(1);
    player->Sample();
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(state->time(), 0.25f);
    state->SetEnabled(false);
    // With no state enabled, the frames change neither the pose nor the state's time.
    host.StepFrames(5);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(state->time(), 0.25f);
    EXPECT_FALSE(player->isPlaying());

    // Two states at half weight each share the pose.
    AnimationState* lift = (*player)["lift"];
    state->SetEnabled(true);
    state->SetNormalizedTime(1);
    state->SetWeight(0.5f);
    lift->SetEnabled(true);
    lift->SetNormalizedTime(1);
    lift->SetWeight(0.5f);
    player->Sample();
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f * 0.5f + 1.0f * 0.5f);  // the rest of 1 fills the other half
    // Half of lift's 1 plus half of the rest height 0.
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.5f);
}

TEST_F(Players, WrapModesDecideTheEnd) {
    // Each case plays a 0.5 s clip for 0.625 s. Loop is 0.125 s into its second pass, so the scale
    // is 0.125 / 0.5 = 0.25. PingPong is on its way back at 0.375 s, which gives 0.75. Once
    // rewinds its time to 0 when it stops but leaves the last pose in place, while ClampForever
    // holds that pose and still counts as playing. The time of a running state is not wrapped.
    struct Case {
        WrapMode mode;
        float scale;
        bool playing;
        float time;
    } cases[] = {
        {WrapMode::Once, 1.0f, false, 0.0f},
        {WrapMode::Loop, 0.25f, true, 0.625f},
        {WrapMode::PingPong, 0.75f, true, 0.625f},
        {WrapMode::ClampForever, 1.0f, true, 0.625f},
    };
    for (const Case& c : cases) {
        // A fresh object per case keeps the pose and states of the one before out of the result.
        auto o = SceneObject::Create("Model");
        body = SceneObject::Create("Body");
        body->transform().SetParent(&o->transform(), false);
        auto* p = o->AddComponent<Animation>();
        p->SetClip(Grow("grow", "localScale.x", c.mode));
        ASSERT_TRUE(p->Play());
        host.Advance(0.625, 0.125);
        EXPECT_FLOAT_EQ(ScaleX(), c.scale) << ToString(c.mode);
        EXPECT_EQ(p->isPlaying(), c.playing) << ToString(c.mode);
        EXPECT_FLOAT_EQ(p->GetState(0)->time(), c.time) << ToString(c.mode);
    }
}

TEST_F(Players, PlayStopsTheOtherStatesOfItsLayer) {
    player->AddClip(Grow("a"));
    player->AddClip(Grow("b", "localPosition.y"));
    player->AddClip(Grow("c", "localPosition.z"));
    (*player)["c"]->SetLayer(1);
    EXPECT_TRUE(player->Play("a"));
    EXPECT_TRUE(player->Play("c"));
    host.Advance(0.25, 0.125);
    EXPECT_TRUE(player->Play("a"));  // already playing: keeps its time
    EXPECT_FLOAT_EQ((*player)["a"]->time(), 0.25f);
    EXPECT_TRUE(player->Play("b"));
    EXPECT_FALSE(player->IsPlaying("a"));
    // A state that Play stops is also rewound, unlike one switched off through SetEnabled, which
    // keeps its time.
    EXPECT_EQ((*player)["a"]->time(), 0.0f);
    EXPECT_TRUE(player->IsPlaying("b"));
    EXPECT_TRUE(player->IsPlaying("c"));  // another layer
    // StopAll reaches across layers, so c on layer 1 stops as well as b.
    EXPECT_TRUE(player->Play("a", PlayMode::StopAll));
    EXPECT_FALSE(player->IsPlaying("b"));
    EXPECT_FALSE(player->IsPlaying("c"));
    player->Stop();
    EXPECT_FALSE(player->isPlaying());

    EXPECT_FALSE(player->Play("zzz"));
    EXPECT_FALSE(player->Play());  // no default clip
    // The list is compared whole: the unknown name logs one warning, and Play without a default
    // clip logs nothing.
    EXPECT_EQ(host.log().Texts(LogType::Warning), std::vector<std::string>{"Animation 'Model': no clip 'zzz'"});
}

TEST_F(Players, EventsFireAsThePlayerAdvances) {
    auto clip = Grow("open");
    // Added latest first, so the final check also shows that events fire in order of time.
    clip->AddEvent({0.25f, "Hit", 0, 1, "half"});
    clip->AddEvent({0.0f, "Hit", 0, 0, "start"});
    auto* receiver = model->AddComponent<EventReceiver>();
    player->AddClip(clip);
    AnimationState* state = (*player)["open"];
    state->SetEnabled(true);
    // 0.3 s lies past both events, so a Sample that fired what it passed would be caught here.
    state->SetTime(0.3f);
    player->Sample();
    state->SetEnabled(false);
    EXPECT_TRUE(receiver->calls.empty()) << "sampling fires nothing";
    // Disabling leaves the time at 0.3 s, so Play has to begin again from 0 for "start" to fire.
    player->Play("open");
    // Two clip lengths go by, but the Default mode ends after one pass, so each event fires once.
    host.Advance(1.0, 0.125);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"start:0", "half:1"}));
}

}  // namespace
