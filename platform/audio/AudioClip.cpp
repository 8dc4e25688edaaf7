/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved samples, and later turns those
 * samples into the form an open device wants. LoadFromFile reads the whole file, picks a decoder
 * by the leading bytes and creates the clip after the checks have passed, so a failed load yields
 * no half-filled clip. ChunkFor converts the kept samples and caches the result under the device's
 * number. The chunk points into _devicePcm, so FreeChunk releases the two together.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/audio/Mixer.h"
#include "platform/audio/MixerLibrary.h"

namespace platform {

namespace {

struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

// Works like fread: it hands out whole items and leaves a partial one unread. With 10 bytes left,
// size 4 and count 5, it copies 2 items (8 bytes) and returns 2. The subtraction cannot wrap,
// because reads and seeks both keep `at` within the vector.
size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    size_t items = std::min(count, (file->bytes->size() - file->at) / size);
    std::memcpy(out, file->bytes->data() + file->at, items * size);
    file->at += items * size;
    return items;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->at)
                                            : static_cast<ogg_int64_t>(file->bytes->size());
    ogg_int64_t target = base + offset;
    // The end itself is a valid target, one byte past it is not. A refused seek leaves the
    // position as it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(file->bytes->size())) return -1;
    file->at = static_cast<size_t>(target);
    return 0;
}

long MemoryTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->at);
}

std::string Describe(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

bool DecodeWav(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& pcm, SDL_AudioSpec& spec, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close `rw` itself, also when loading fails, so no path here has to.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    pcm.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return true;
}

bool DecodeVorbis(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& pcm, SDL_AudioSpec& spec,
                  std::string& error) {
    MemoryFile file{&bytes};
    // There is no close callback: the bytes belong to the caller, and ov_clear must not try to
    // release them.
    ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    spec = {};
    spec.format = AUDIO_S16SYS;
    spec.channels = static_cast<Uint8>(info->channels);
    spec.freq = static_cast<int>(info->rate);
    // ov_read is asked for signed 16-bit words in the machine's own byte order, which is what
    // AUDIO_S16SYS declares.
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    char buffer[16384];
    int section = 0;
    bool ok = true;
    while (true) {
        long got = ov_read(&vf, buffer, sizeof buffer, bigEndian, 2, 1, &section);
        // The order of the tests matters: OV_HOLE is negative too, so it has to be caught before
        // the general error test.
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data: playback goes on after it
        if (got < 0) {
            error = "the Ogg Vorbis data is damaged";
            ok = false;
            break;
        }
        // ov_read has just written the section these bytes came from. Comparing before appending
        // keeps two sample layouts from mixing in `pcm`, which is described by a single spec.
        vorbis_info* current = ov_info(&vf, section);
        if (current->channels != info->channels || current->rate != info->rate) {
            error = "its chained streams change the channel count or sample rate";
            ok = false;
            break;
        }
        pcm.insert(pcm.end(), buffer, buffer + got);
    }
    ov_clear(&vf);
    return ok;
}

}  // namespace

Ref<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& path, std::string& error) {
    error.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open the audio file " + Describe(path);
        return none;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // SDL takes buffer lengths as int, so a larger file could not be passed to it whole.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "The audio file " + Describe(path) + " is too large";
        return none;
    }
    // The size is compared first, so a file shorter than the tag is a mismatch and not a read past
    // its end.
    auto startsWith = [&](size_t at, const char* tag) {
        size_t n = std::strlen(tag);
        return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
    };
    std::vector<uint8_t> pcm;
    SDL_AudioSpec spec{};
    std::string why;
    bool decoded;
    if (startsWith(0, "RIFF") && startsWith(8, "WAVE")) {
        decoded = DecodeWav(bytes, pcm, spec, why);
    } else if (startsWith(0, "OggS")) {
        decoded = DecodeVorbis(bytes, pcm, spec, why);
    } else {
        error = "The audio file " + Describe(path) + " is neither WAV nor Ogg Vorbis";
        return none;
    }
    if (!decoded) {
        error = "The audio file " + Describe(path) + " cannot be decoded: " + why;
        return none;
    }
    // Bytes of one sample for all channels together: 16-bit stereo gives 16 / 8 * 2 = 4. The check
    // below also keeps zero out of the divisions by frame size here and by frequency in
    // lengthSeconds.
    int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (spec.channels < 1 || spec.freq <= 0 || frameBytes <= 0) {
        error = "The audio file " + Describe(path) + " has an unusable format";
        return none;
    }
    int64_t frames = static_cast<int64_t>(pcm.size()) / frameBytes;
    if (frames == 0) {
        error = "The audio file " + Describe(path) + " holds no samples";
        return none;
    }
    // Cuts off an incomplete last frame: 1003 bytes at 4 bytes a frame make 250 frames, and 1000
    // bytes stay.
    pcm.resize(static_cast<size_t>(frames * frameBytes));

    Ref<AudioClip> clip(new AudioClip());
    clip->SetName(path.stem().string());
    clip->_pcm = std::move(pcm);
    clip->_format = spec.format;
    clip->_channels = spec.channels;
    clip->_frequency = spec.freq;
    clip->_frames = frames;
    return clip;
}

AudioClip::~AudioClip() {
    FreeChunk();
}

void AudioClip::OnObjectDestroyed() {
    // The channels let go of the clip first, so none is still playing the chunk when it is freed.
    if (Mixer* mixer = Mixer::Current()) mixer->StopClip(*this);
    FreeChunk();
}

// The chunk goes before the samples it points to. Clearing the pointer makes a second call
// harmless, as when the destructor follows OnObjectDestroyed; shrink_to_fit is there because clear
// alone keeps the capacity.
void AudioClip::FreeChunk() {
    if (_chunk) detail::MixerLibrary::Loaded()->FreeChunk(_chunk);  // a chunk was made through it
    _chunk = nullptr;
    _chunkDevice = 0;
    _devicePcm.clear();
    _devicePcm.shrink_to_fit();
}

Mix_Chunk* AudioClip::ChunkFor(uint64_t device, int frequency, uint16_t format, int channels, std::string& error) {
    // Device numbers are not reused, so a chunk made for a closed device fails this test and is
    // converted anew from _pcm.
    if (_chunk && _chunkDevice == device) return _chunk;
    FreeChunk();
    SDL_AudioStream* stream = SDL_NewAudioStream(_format, static_cast<Uint8>(_channels), _frequency, format,
                                                 static_cast<Uint8>(channels), frequency);
    if (!stream) {
        error = SDL_GetError();
        return nullptr;
    }
    std::vector<uint8_t> out;
    // The flush pushes out the tail that the converter holds back for resampling; without it the
    // end of the clip would be missing from the available bytes.
    bool ok = SDL_AudioStreamPut(stream, _pcm.data(), static_cast<int>(_pcm.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        int got = out.empty() ? 0 : SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        ok = got >= 0;
        if (ok) out.resize(static_cast<size_t>(got));
    }
    if (!ok) error = SDL_GetError();
    SDL_FreeAudioStream(stream);
    if (!ok) return nullptr;
    if (out.empty()) {
        error = "the converted clip is empty";
        return nullptr;
    }
    _devicePcm = std::move(out);
    // Quick-loading copies nothing: the chunk refers to this buffer, so _devicePcm must not be
    // resized or replaced while _chunk is set.
    _chunk = detail::MixerLibrary::Loaded()->QuickLoadRaw(_devicePcm.data(), static_cast<Uint32>(_devicePcm.size()));
    if (!_chunk) {
        error = SDL_GetError();
        _devicePcm.clear();
        return nullptr;
    }
    // Recorded on success alone. After a failure _chunk is null, and the next call tries the
    // conversion again.
    _chunkDevice = device;
    return _chunk;
}

}  // namespace platform
