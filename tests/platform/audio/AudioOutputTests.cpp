// What reaches the audio device, through SDL's disk driver: it writes the mixed output (44.1 kHz,
// signed 16-bit stereo, as the mixer asks) to a file in real time, so each run plays for a short
// wall-clock while and then closes the device by shutting the engine down.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestHost.h"
#include "tests/support/WavFile.h"

using namespace platform;
using namespace platform::testing;

namespace {

// The output samples of one run in which `play` starts sounds on a source of a 1 s clip whose
// every sample is 8000 (at the device's own rate and format, so no conversion changes it).
std::vector<int16_t> Output(const std::function<void(AudioSource&, const Ref<AudioClip>&)>& play) {
    RegisterAudioTypes();
    auto folder = std::filesystem::temp_directory_path() / ("evo-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto file = folder / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        EngineOptions options;
        options.audioDevice = true;
        TestHost host(options);
        EXPECT_EQ(Audio::driver(), "disk");
        WriteConstantWav(host.dataDir() / "level.wav", 8000, 44100);
        std::string error;
        Ref<AudioClip> clip = AudioClip::LoadFromFile(host.dataDir() / "level.wav", error);
        EXPECT_TRUE(clip) << error;
        auto object = SceneObject::Create("Speaker");
        auto* source = object->AddComponent<AudioSource>();
        play(*source, clip);
        host.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The non-zero sample values (silence comes before the device starts and after it stops).
std::set<int16_t> Levels(const std::vector<int16_t>& samples) {
    std::set<int16_t> levels(samples.begin(), samples.end());
    levels.erase(0);
    return levels;
}

TEST(AudioOutputTest, APlayedClipReachesTheDevice) {
    auto samples = Output([](AudioSource& source, const Ref<AudioClip>& clip) {
        source.SetClip(clip);
        source.Play();
    });
    ASSERT_GT(samples.size(), 4096u) << "the disk driver wrote too little";
    EXPECT_EQ(Levels(samples), std::set<int16_t>{8000});
    EXPECT_GT(std::count(samples.begin(), samples.end(), 8000), 4096);
}

TEST(AudioOutputTest, AMutedSourceIsSilent) {
    auto samples = Output([](AudioSource& source, const Ref<AudioClip>& clip) {
        source.SetClip(clip);
        source.SetMute(true);
        source.Play();
        source.PlayOneShot(clip, 2.0f);
    });
    ASSERT_GT(samples.size(), 4096u);
    EXPECT_EQ(Levels(samples), std::set<int16_t>{});
}

TEST(AudioOutputTest, VolumeAndOneShotScaleSetTheLevel) {
    struct Case {
        float volume, scale;
        int16_t level;
    };
    const Case cases[] = {{1.0f, 2.0f, 16000}, {0.5f, 1.0f, 4000}, {0.5f, 2.0f, 8000}, {1.0f, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " scale " << c.scale);
        auto samples = Output([&](AudioSource& source, const Ref<AudioClip>& clip) {
            source.SetVolume(c.volume);
            source.PlayOneShot(clip, c.scale);
        });
        ASSERT_GT(samples.size(), 4096u);
        EXPECT_EQ(Levels(samples), c.level ? std::set<int16_t>{c.level} : std::set<int16_t>{});
    }
}

}  // namespace
