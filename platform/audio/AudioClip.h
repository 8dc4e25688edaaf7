#pragma once
// AudioClip: a sound decoded into memory, from a WAV file (any format SDL reads: PCM 8 to 32
// bits, float, ADPCM) or an Ogg Vorbis file. The file kind is recognised by its content, not its
// name. The samples are kept as decoded; the mixer converts them once to the output device's
// format the first time the clip plays on an open device. Lengths are in seconds of the clip's
// own sample rate. A clip that holds no samples is a load error, so every clip has a length > 0.
// Destroying a clip stops every channel that plays it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Object.h"

struct Mix_Chunk;

namespace platform {

class AudioClip : public Object {
public:
    // The clip of the file, named after the file's stem; none with `error` set when the file cannot
    // be read or decoded (the message names the file).
    static Ref<AudioClip> LoadFromFile(const std::filesystem::path& path, std::string& error);
    ~AudioClip() override;

    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(_frames) / _frequency; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // Sample frames per channel.
    int64_t samples() const { return _frames; }

    // The clip in the output device's format, made once per opened device (mixer use only);
    // null with `error` set when conversion fails.
    Mix_Chunk* ChunkFor(uint64_t device, int frequency, uint16_t format, int channels, std::string& error);

protected:
    void OnObjectDestroyed() override;

private:
    AudioClip() = default;
    void FreeChunk();

    std::vector<uint8_t> _pcm;  // interleaved, in _format
    uint16_t _format = 0;       // an SDL_AudioFormat
    int _channels = 0;
    int _frequency = 0;
    int64_t _frames = 0;

    uint64_t _chunkDevice = 0;
    std::vector<uint8_t> _devicePcm;
    Mix_Chunk* _chunk = nullptr;
};

}  // namespace platform
