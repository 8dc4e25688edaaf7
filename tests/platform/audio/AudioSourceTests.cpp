/*
 * Drives AudioSource on a headless engine and reads its state after counted frames: whether it
 * plays, at which position, and how many mixer channels are busy. No sound is heard or measured
 * here; positions move with the frame time that the tests pass in, so results are exact and don't
 * depend on the wall clock. Play and PlayOneShot both take channels from one shared pool, but only
 * Play sets the source's own playing state and position, and many checks rest on that difference.
 * Refused calls are recognised by their log messages. One test stands outside the fixture, because
 * it has to set the environment before an engine starts.
 */
#include "platform/audio/AudioSource.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "platform/audio/AudioTypes.h"
#include "platform/audio/Mixer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/MissingDevice.h"
#include "tests/support/TestHost.h"
#include "tests/support/WavFile.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Frames of 1/8 s and clips of whole eighths keep every position exact.
constexpr double kStep = 0.125;

// Members are initialised in the order of their declaration, and that order matters here: the
// types are registered first, then the host starts, then the clip is written into the host's data
// folder, and last come the object and its source. They are destroyed in reverse, so the host
// outlives the references.
class AudioSourceTest : public ::testing::Test {
protected:
    // Runs after all the members exist, so each test starts with a source that holds the
    // half-second clip and isn't playing.
    AudioSourceTest() { source->SetClip(clip); }

    Ref<AudioClip> MakeClip(const std::string& name, double seconds) {
        auto path = host.dataDir() / (name + ".wav");
        // The length in samples is the seconds times the rate of 8000, so 0.5 s gives 4000
        // samples. The sample value doesn't matter to these tests, as only the length decides when
        // a clip ends.
        WriteConstantWav(path, 1000, int(seconds * 8000), 1, 8000);
        std::string error;
        Ref<AudioClip> made = AudioClip::LoadFromFile(path, error);
        EXPECT_TRUE(made) << error;
        return made;
    }
    // Advances n eighths of a second; the half-second clip lasts exactly four steps.
    void Steps(int n) { host.StepFrames(n, kStep); }

    // The comma expression exists for its side effect: it registers the types before the host
    // below is constructed.
    bool registered_ = (RegisterAudioTypes(), true);
    TestHost host;
    Ref<AudioClip> clip = MakeClip("clip", 0.5);
    Ref<SceneObject> object = SceneObject::Create("Speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
};

// A headless engine leaves the sound system alone, whatever SDL_AUDIODRIVER names: SDL's audio is
// not even initialised, so no driver is probed and nothing waits for an audio thread at exit.
TEST(HeadlessAudio, OpensADeviceOnlyWhenAsked) {
    RegisterAudioTypes();
    struct Case {
        const char* name;
        std::optional<bool> audioDevice;
        const char* environment;  // SDL_AUDIODRIVER, or null for none
        bool deviceOpen;
        const char* driver;
    };
    // The driver name in the environment decides nothing by itself: the first case names a real
    // driver and still gets no device. Only the explicit request opens one, and with nothing named
    // this is SDL's "dummy" driver.
    const Case cases[] = {
        {"by default, with a real driver named", std::nullopt, "alsa", false, ""},
        {"by default, with nothing named", std::nullopt, nullptr, false, ""},
        {"asked for, with nothing named: the silent driver", true, nullptr, true, "dummy"},
    };
    const char* outer = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv or
    // unsetenv has changed the variable.
    const std::string saved = outer ? outer : "";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.environment) {
            setenv("SDL_AUDIODRIVER", k.environment, 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        {
            EngineOptions options;
            options.audioDevice = k.audioDevice;
            TestHost host(options);
            EXPECT_EQ(Audio::deviceOpen(), k.deviceOpen);
            EXPECT_EQ(Audio::driver(), k.driver);
            EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, k.deviceOpen);
            // The channel pool is there with or without a device, which lets the other tests count
            // channels on a headless engine.
            EXPECT_EQ(Audio::channelCount(), Mixer::kInitialChannels);
        }
        // The host went out of scope with the block above, so this checks that closing the engine
        // also shuts SDL's audio down before the next case begins.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    if (outer) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(AudioSourceTest, PlaysOnUnscaledTimeUntilTheClipEnds) {
    // Halving the time scale must not slow the sound: three steps bring it to 0.375, where scaled
    // time would give 0.1875.
    Time::SetTimeScale(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    Steps(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.375f);
    // The fourth step reaches 0.5, the clip's length. The source stops by itself, its position
    // returns to zero and its channel is free again.
    Steps(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(Audio::activeChannelCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    source->Play();
    Steps(2);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // The restart takes the place of the running sound; a second busy channel would mean that both
    // were playing.
    EXPECT_EQ(Audio::activeChannelCount(), 1);
    Steps(1);
    EXPECT_EQ(source->time(), 0.125f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndEndsAtThePassWhereItIsSwitchedOff) {
    source->SetLoop(true);
    source->Play();
    // Five steps are 0.625 s, which wraps past the end at 0.5 and leaves 0.125. With the loop
    // switched off there, the current pass still runs to its end: 0.375 after two more steps,
    // finished after the third.
    Steps(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.125f);
    source->SetLoop(false);
    Steps(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.375f);
    Steps(1);
    EXPECT_FALSE(source->isPlaying());

    // Switched on while playing once through, the clip goes round again.
    source->Play();
    Steps(2);
    source->SetLoop(true);
    Steps(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.125f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    source->Play();
    Steps(1);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // The paused steps leave the position at 0.125, and after UnPause the next step goes on from
    // there to 0.25.
    Steps(3);
    EXPECT_EQ(source->time(), 0.125f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Steps(1);
    EXPECT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, AnEnginePauseHoldsEverythingWithoutChangingTheSourceState) {
    source->Play();
    source->PlayOneShot(clip);
    Steps(1);
    host.engine().SetPaused(true);
    // Four steps would take both sounds past their end if the pause didn't hold them. Unlike Pause
    // on the source, an engine pause leaves isPlaying true. After it is lifted, three steps cover
    // the remaining 0.375 s and both channels are released.
    Steps(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.125f);
    EXPECT_EQ(Audio::activeChannelCount(), 2);
    host.engine().SetPaused(false);
    Steps(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::activeChannelCount(), 0);
}

TEST_F(AudioSourceTest, AMutedSourceKeepsPlaying) {
    source->SetMute(true);
    source->Play();
    // Muting affects what is heard, not the progress of the clip, so the position moves on as
    // usual.
    Steps(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.25f);
    EXPECT_TRUE(source->mute());
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTheirOwnChannels) {
    Ref<AudioClip> shortClip = MakeClip("short", 0.25);
    source->PlayOneShot(shortClip, 2.0f);
    source->PlayOneShot(shortClip, 0.5f);
    Steps(1);
    source->PlayOneShot(clip);
    // One-shots don't count as the source playing: three channels are busy, yet isPlaying stays
    // false until Play is called.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::activeChannelCount(), 3);
    source->Play();
    EXPECT_EQ(Audio::activeChannelCount(), 4);
    // The short clips last 0.25 s, two steps, and are through now; the one-shot of the longer clip
    // and the sound from Play remain.
    Steps(1);  // the first two end
    EXPECT_EQ(Audio::activeChannelCount(), 2);

    source->Pause();
    // One second is longer than either remaining sound, so two busy channels prove that Pause
    // holds one-shots as well. Stop then ends them together with the main sound.
    Steps(8);
    EXPECT_EQ(Audio::activeChannelCount(), 2);
    source->UnPause();
    source->Stop();
    EXPECT_EQ(Audio::activeChannelCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ThePoolGrowsToItsLimitAndRecyclesEndedChannels) {
    // The loop runs one time more than the limit, so exactly one request finds no channel. It is
    // dropped with a warning that names the clip and the object, and the sounds already running
    // keep their channels.
    for (int i = 0; i <= Mixer::kMaxChannels; ++i) source->PlayOneShot(clip);
    EXPECT_EQ(Audio::channelCount(), Mixer::kMaxChannels);
    EXPECT_EQ(Audio::activeChannelCount(), Mixer::kMaxChannels);
    EXPECT_EQ(host.log().Texts(LogType::Warning),
              std::vector<std::string>{"[Audio] All 128 channels are busy; 'clip' on 'Speaker' was not played"});

    Steps(4);
    EXPECT_EQ(Audio::activeChannelCount(), 0);
    // After half a second all the sounds are over. This play reuses one of their channels, so the
    // pool doesn't grow and no second warning appears.
    source->Play();
    Steps(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Audio::channelCount(), Mixer::kMaxChannels);
    EXPECT_EQ(host.log().Texts(LogType::Warning).size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisabling) {
    auto quiet = SceneObject::Create("Quiet");
    // Inactive while the sources are added and set up, so that playing on awake can't start before
    // the clip and the flag are in place. It happens when the object is activated.
    quiet->SetActive(false);
    auto* awake = quiet->AddComponent<AudioSource>();
    awake->SetClip(clip);
    auto* still = quiet->AddComponent<AudioSource>();
    still->SetClip(clip);
    still->SetPlayOnAwake(false);
    quiet->SetActive(true);
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_FALSE(still->isPlaying());

    awake->PlayOneShot(clip);
    // Disabling stops the one-shot along with the main sound, and enabling starts the main sound
    // again, since this source still plays on awake.
    awake->SetEnabled(false);
    EXPECT_FALSE(awake->isPlaying());
    EXPECT_EQ(Audio::activeChannelCount(), 0);
    awake->SetEnabled(true);
    EXPECT_TRUE(awake->isPlaying());

    Object::DestroyImmediate(quiet.get());
    EXPECT_EQ(Audio::activeChannelCount(), 0);
}

TEST_F(AudioSourceTest, RefusedPlaysSayWhy) {
    // A disabled source is a warning and a missing clip is an error. The clip is still set during
    // the first two calls, so they are refused for the source's state alone, and no refused call
    // takes a channel.
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(clip);
    source->SetEnabled(true);
    source->SetClip(none);
    source->Play();
    source->PlayOneShot(none);
    EXPECT_EQ(Audio::activeChannelCount(), 0);
    EXPECT_EQ(host.log().Texts(LogType::Warning),
              (std::vector<std::string>{"AudioSource.Play on 'Speaker': the audio source is not active and enabled",
                                        "AudioSource.PlayOneShot on 'Speaker': the audio source is not active and "
                                        "enabled"}));
    EXPECT_EQ(host.log().Texts(LogType::Error),
              (std::vector<std::string>{"AudioSource.Play on 'Speaker': there is no audio clip",
                                        "AudioSource.PlayOneShot on 'Speaker': there is no audio clip"}));
}

TEST_F(AudioSourceTest, ChangingOrDestroyingTheClipStopsIt) {
    source->Play();
    source->SetClip(clip);  // the same clip: nothing changes
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(MakeClip("other", 1.0));
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->PlayOneShot(clip);
    // Destroys the clip that the source now holds, not the fixture's clip. The main sound ends,
    // while the one-shot keeps going because its own clip is still alive.
    Object::DestroyImmediate(source->clip().get());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Audio::activeChannelCount(), 1);  // the one-shot of the other clip
    // A destroyed clip counts as no clip, so this gives the same error as a source that was never
    // given one.
    source->Play();
    EXPECT_EQ(host.log().Texts(LogType::Error),
              std::vector<std::string>{"AudioSource.Play on 'Speaker': there is no audio clip"});
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
    // NaN needs its own case, because comparisons with it are false and a plain clamp would let it
    // through. It has to become 0, which can also be tested with an ordinary equality.
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f}, {0.5f, 0.5f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [given, kept] : cases) {
        source->SetVolume(given);
        EXPECT_EQ(source->volume(), kept) << given;
    }
}

TEST_F(AudioSourceTest, RegisteredWithFieldsAndMethodsByName) {
    const TypeInfo* type = TypeRegistry::FindByName("Platform.AudioSource");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(TypeRegistry::IsAssignable(type->type, typeid(Behaviour)));
    ASSERT_NE(type->FindMethod("Play"), nullptr);
    // Called through the registry, by name and without the static type; the fixture has already
    // set a clip, so the call has something to play.
    type->FindMethod("Play")->call(*source);
    EXPECT_TRUE(source->isPlaying());
    type->FindMethod("Stop")->call(*source);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NE(TypeRegistry::FindByName("Platform.AudioClip"), nullptr);
}

}  // namespace
