/*
 * Writes small audio files into the test host's data folder and loads them through
 * AudioClip::LoadFromFile. Good files must give the right channels, rate and length, whether they
 * hold WAV or Ogg Vorbis data. Broken ones must give an empty reference and an error text that
 * names the path and the cause.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioTypes.h"
#include "tests/platform/audio/VorbisEncoder.h"
#include "tests/support/TestHost.h"
#include "tests/support/WavFile.h"

using namespace platform;
using namespace platform::testing;

namespace {

class AudioClipTest : public ::testing::Test {
protected:
    // The comma expression registers the audio types while the members are initialised. It must
    // stay above the host, because members are built in declaration order.
    bool registered_ = (RegisterAudioTypes(), true);
    TestHost host;
    std::filesystem::path File(const std::string& name) { return host.dataDir() / name; }
};

// The data is interleaved, so samples() counts frames and not single values: the 2 * 11025 values
// of s16_stereo make 11025 frames, and 11025 / 44100 gives 0.25 s.
TEST_F(AudioClipTest, LoadsWavInItsSampleFormats) {
    struct Case {
        const char* name;
        WavFormat format;
        std::string data;
        int64_t frames;
    };
    const Case cases[] = {
        {"u8_mono", {1, 1, 8000, 8}, std::string(4000, '\x80'), 4000},
        {"s16_stereo", {1, 2, 44100, 16}, SampleBytes(std::vector<int16_t>(2 * 11025, 1000)), 11025},
        {"s32_mono", {1, 1, 48000, 32}, SampleBytes(std::vector<int32_t>(24000, 1 << 20)), 24000},
        {"f32_stereo", {3, 2, 22050, 32}, SampleBytes(std::vector<float>(2 * 22050, 0.5f)), 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(File(std::string(c.name) + ".wav"), WavBytes(c.format, c.data));
        std::string error;
        Ref<AudioClip> clip = AudioClip::LoadFromFile(File(std::string(c.name) + ".wav"), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), c.format.channels);
        EXPECT_EQ(clip->frequency(), int(c.format.rate));
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_DOUBLE_EQ(clip->lengthSeconds(), double(c.frames) / c.format.rate);
    }
}

TEST_F(AudioClipTest, LoadsOggVorbisWhateverItsName) {
    // These are 16000 stereo frames, which last 0.5 s at 32000 Hz.
    std::vector<float> samples(2 * 16000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(float(i) * 0.05f);
    std::string ogg = EncodeVorbis(samples, 2, 32000);
    // The encoder returns an empty string when it cannot be set up; stopping here keeps that from
    // looking like a loader error.
    ASSERT_FALSE(ogg.empty());
    WriteFile(File("tone.wav"), ogg);  // recognised by its content

    std::string error;
    Ref<AudioClip> clip = AudioClip::LoadFromFile(File("tone.wav"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 32000);
    EXPECT_EQ(clip->samples(), 16000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

// The garbled stream keeps its first four bytes, the mark that begins an Ogg page, so it is still
// recognised as Ogg and fails later, in decoding. Text and an empty file fail at recognition.
TEST_F(AudioClipTest, BrokenFilesGiveAClearError) {
    std::string ogg = EncodeVorbis(std::vector<float>(4000, 0.25f), 1, 8000);
    std::string wav = WavBytes({1, 1, 8000, 16}, SampleBytes(std::vector<int16_t>(100, 5)));
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;  // after "The audio file '<path>' "
    };
    const Case cases[] = {
        {"empty.wav", "", "is neither WAV nor Ogg Vorbis"},
        {"text.ogg", "this is not audio at all", "is neither WAV nor Ogg Vorbis"},
        {"no_samples.wav", WavBytes({1, 1, 8000, 16}, ""), "holds no samples"},
        {"bad_format.wav", WavBytes({77, 1, 8000, 16}, std::string(64, '\0')), "cannot be decoded: "},
        {"cut_header.wav", wav.substr(0, 30), "cannot be decoded: "},
        {"cut.ogg", ogg.substr(0, 40), "cannot be decoded: not a readable Ogg Vorbis stream"},
        {"garbled.ogg", ogg.substr(0, 4) + std::string(ogg.size() - 4, '\x5a'),
         "cannot be decoded: not a readable Ogg Vorbis stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(File(c.name), c.bytes);
        std::string error;
        EXPECT_FALSE(AudioClip::LoadFromFile(File(c.name), error));
        std::string prefix = "The audio file '" + File(c.name).string() + "' " + c.error;
        EXPECT_EQ(error.substr(0, prefix.size()), prefix);
        // An expected text that ends in a space is only the start of the message, as the decoder's
        // own reason follows it. The others must match to the last character.
        if (c.error.back() != ' ') {
            EXPECT_EQ(error, prefix);
        }
    }

    // A file that cannot be opened has a message of its own form, without the prefix used above.
    std::string error;
    EXPECT_FALSE(AudioClip::LoadFromFile(File("missing.wav"), error));
    EXPECT_EQ(error, "Cannot open the audio file '" + File("missing.wav").string() + "'");
}

}  // namespace
