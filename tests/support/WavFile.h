#pragma once
// Writes small WAV files for audio tests: a RIFF header with one "fmt " and one "data" chunk
// around the given sample bytes. PCM (format 1) for 8-, 16- and 32-bit integers, IEEE float
// (format 3) for 32-bit floats.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::testing {

struct WavFormat {
    uint16_t tag = 1;  // 1 PCM, 3 IEEE float
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
};

inline std::string WavBytes(const WavFormat& f, const std::string& data) {
    std::string out;
    auto u16 = [&](uint16_t v) { out.append({char(v & 0xff), char(v >> 8)}); };
    auto u32 = [&](uint32_t v) {
        u16(uint16_t(v & 0xffff));
        u16(uint16_t(v >> 16));
    };
    uint16_t block = uint16_t(f.channels * f.bits / 8);
    out += "RIFF";
    u32(uint32_t(36 + data.size()));
    out += "WAVEfmt ";
    u32(16);
    u16(f.tag);
    u16(f.channels);
    u32(f.rate);
    u32(f.rate * block);
    u16(block);
    u16(f.bits);
    out += "data";
    u32(uint32_t(data.size()));
    return out + data;
}

template <class Sample>
std::string SampleBytes(const std::vector<Sample>& samples) {
    std::string data(samples.size() * sizeof(Sample), '\0');
    std::memcpy(data.data(), samples.data(), data.size());  // little-endian hosts, as all ours are
    return data;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// `frames` sample frames of one constant 16-bit value on every channel.
inline void WriteConstantWav(const std::filesystem::path& path, int16_t value, int frames, uint16_t channels = 2,
                             uint32_t rate = 44100) {
    std::vector<int16_t> samples(size_t(frames) * channels, value);
    WriteFile(path, WavBytes({1, channels, rate, 16}, SampleBytes(samples)));
}

}  // namespace platform::testing
