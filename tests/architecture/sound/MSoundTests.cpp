/*
 * Checks the sound manager against real audio sources and the shipped sound configuration. The
 * fixture builds an inactive object with the manager and two sources, and Start hands over the
 * references before activating it, since the manager checks them on activation. From there the
 * cases flip the two switches, play by key, by parameters or by clip, and read the result from the
 * sources, the number of active channels and the log.
 */
#include "architecture/sound/MSound.h"

#include "architecture/Managers.h"
#include "platform/assets/Resources.h"
#include "tests/architecture/ArchitectureFixture.h"

namespace architecturetests {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

struct MSoundTest : ArchitectureTest {
    Ref<SoundsConfig> config = Resources::Load<SoundsConfig>("Configs/CFG_Sounds");
    // Declaration order matters here: the members below are initialised by adding components to
    // this object, so it has to exist first.
    Ref<SceneObject> object = Inactive("Sound");
    MSound* sound = object->AddComponent<MSound>();
    AudioSource* music = AddSource();
    AudioSource* effects = AddSource();

    AudioSource* AddSource() {
        AudioSource* source = object->AddComponent<AudioSource>();
        // Keeps activation from starting a source by itself, which would disturb the channel
        // counts.
        source->SetPlayOnAwake(false);
        return source;
    }
    void Start() {
        sound->_soundsConfig = config;
        sound->_musicSource = music;
        sound->_soundSource = effects;
        object->SetActive(true);
    }
};

TEST_F(MSoundTest, TheShippedConfigurationHoldsTheGamesKeys) {
    ASSERT_TRUE(config);
    for (const char* key : {DefaultSoundKeys::UIButtonClick, DefaultSoundKeys::LevelCompleted,
                            DefaultSoundKeys::LevelFailed, DefaultSoundKeys::Collision}) {
        // Asserted before the entry is read with at, so a missing key stops the test with its
        // name.
        ASSERT_TRUE(config->sounds.count(key)) << key;
        EXPECT_TRUE(config->sounds.at(key).clip) << key;
    }
    ASSERT_TRUE(config->music.count(DefaultMusicKeys::DefaultMusic));
    EXPECT_TRUE(config->music.at(DefaultMusicKeys::DefaultMusic).clip);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(MSoundTest, MissingReferencesAreEachReportedAndWithdrawTheRegistration) {
    // The flags say which references are handed over. Each missing one gets its own line, followed
    // by one closing line; with nothing missing, the log stays empty.
    struct Case {
        bool config, music, effects;
        Lines lines;
    };
    const Case cases[] = {
        {false,
         false,
         false,
         {"Error: [SoundManager]: SoundConfig is not stated", "Error: [SoundManager]: MusicSource is not stated",
          "Error: [SoundManager]: SoundSource is not stated",
          "Error: [SoundManager]: Couldn't initialize due to errors"}},
        {true,
         false,
         true,
         {"Error: [SoundManager]: MusicSource is not stated",
          "Error: [SoundManager]: Couldn't initialize due to errors"}},
        {true, true, true, {}},
    };
    for (const Case& c : cases) {
        // The fixture's own manager is never activated in this test, so what Resolve finds depends
        // on this holder alone.
        auto holder = Inactive("Holder");
        MSound* manager = holder->AddComponent<MSound>();
        if (c.config) manager->_soundsConfig = config;
        if (c.music) manager->_musicSource = music;
        if (c.effects) manager->_soundSource = effects;
        holder->SetActive(true);
        EXPECT_EQ(TakeLog(), c.lines);
        EXPECT_EQ(static_cast<bool>(Managers::Resolve<MSound>()), c.lines.empty());
        // Destroyed at once so that no manager from this row is around when the next one is
        // checked.
        Object::DestroyImmediate(holder.get());
    }
}

TEST_F(MSoundTest, TheSoundSwitchMutesBothChannelsAndKeepsOneShotsFromStarting) {
    Start();
    // Both switches are off at the start. Mute follows the sound switch for both channels, the
    // music one included.
    EXPECT_TRUE(music->mute() && effects->mute());
    // With sound off the one-shot is dropped, not played silently, so it will not become audible
    // if the switch is turned on a moment later.
    sound->PlaySound(DefaultSoundKeys::UIButtonClick);
    EXPECT_EQ(Audio::activeChannelCount(), 0);

    sound->SoundEnabled.SetValue(true);
    sound->MusicEnabled.SetValue(true);
    EXPECT_FALSE(music->mute() || effects->mute());
    sound->PlaySound(DefaultSoundKeys::UIButtonClick);
    sound->PlaySound(DefaultSoundKeys::Collision);
    sound->PlayMusic(DefaultMusicKeys::DefaultMusic);
    // Two one-shots overlapping on the effects source plus the music make 3.
    EXPECT_EQ(Audio::activeChannelCount(), 3);
    EXPECT_TRUE(music->isPlaying() && music->loop());

    sound->SoundEnabled.SetValue(false);
    EXPECT_TRUE(music->mute() && effects->mute());
    // Muted music keeps running, so it carries on from its current place when sound returns.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(MSoundTest, TheMusicSwitchOnlyDecidesWhetherMusicStarts) {
    Start();
    sound->SoundEnabled.SetValue(true);
    sound->PlayMusic(DefaultMusicKeys::DefaultMusic);
    // Sound is on here, so the music switch alone holds the music back. The request is not
    // remembered: PlayMusic is called again after the switch goes on.
    EXPECT_FALSE(music->isPlaying());
    sound->MusicEnabled.SetValue(true);
    sound->PlayMusic(DefaultMusicKeys::DefaultMusic);
    EXPECT_TRUE(music->isPlaying());
    // Switching music off neither stops nor mutes what is playing; the switch is consulted when
    // PlayMusic is called.
    sound->MusicEnabled.SetValue(false);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->mute());
}

TEST_F(MSoundTest, PlayingTheHeldMusicAgainRestartsItAndKeepsTheChannelVolume) {
    Start();
    sound->SoundEnabled.SetValue(true);
    sound->MusicEnabled.SetValue(true);
    const AudioClipParameters& tune = config->music.at(DefaultMusicKeys::DefaultMusic);
    sound->PlayMusic(tune);
    EXPECT_FLOAT_EQ(music->volume(), tune.volume);
    // Differs from the configured volume on purpose, to show whether the second call applies the
    // parameters again.
    music->SetVolume(0.2f);
    host.StepFrames(30);
    // Makes sure playback has moved on; otherwise a time of 0 below would not prove a restart.
    ASSERT_GT(music->time(), 0.0f);
    sound->PlayMusic(tune);
    EXPECT_EQ(music->time(), 0.0f);
    // The clip is already held by the source, so its volume is left alone and a level set in
    // between survives.
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
}

TEST_F(MSoundTest, MissingKeysAndClipsAreReportedAndPlayNothing) {
    Start();
    // Both switches are on, so the missing key or clip is the sole reason that nothing plays.
    sound->SoundEnabled.SetValue(true);
    sound->MusicEnabled.SetValue(true);
    sound->PlaySound("Roar");
    sound->PlayMusic("Anthem");
    // Empty parameters and a null clip end in the same message. Lookups by key name the key
    // instead, and the five calls give five errors in call order.
    sound->PlaySound(AudioClipParameters{});
    sound->PlaySound(Ref<AudioClip>(), 1.0f);
    sound->PlayMusic(AudioClipParameters{});
    EXPECT_EQ(Audio::activeChannelCount(), 0);
    EXPECT_EQ(TakeLog(),
              (Lines{"Error: [SoundManager]: Roar sound is missing", "Error: [SoundManager]: Anthem music is missing",
                     "Error: [SoundManager]: sound audio clip is missing",
                     "Error: [SoundManager]: sound audio clip is missing",
                     "Error: [SoundManager]: music audio clip is missing"}));
}

}  // namespace
}  // namespace architecturetests
