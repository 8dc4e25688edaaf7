// Feeds arbitrary bytes to the sound reader (WAV through SDL, Ogg Vorbis through libvorbisfile),
// as a file, since clips are loaded from files. A crash or a sanitizer report is a finding; a refused
// file is not.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform;
    fuzz::QuietEngine();
    std::string error;
    const auto file = fuzz::WriteInput({reinterpret_cast<const char*>(data), size}, "sound");
    if (Ref<AudioClip> clip = AudioClip::LoadFromFile(file, error)) clip->lengthSeconds();
    return 0;
}
