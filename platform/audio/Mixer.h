#pragma once
// Mixer: the engine's audio output and its pool of channels (module internal; game code uses
// AudioSource and reads the Audio facade).
//
// Decisions:
// - One mixer per engine (in its service slots), made at start-up and destroyed at shutdown. It
//   opens an audio device when the engine's options ask for one (EngineOptions::audioDevice: by
//   default a windowed engine does and a headless one does not, and SDL's audio is then never
//   initialised). A headless engine that asks for a device gets SDL's silent "dummy" driver unless
//   SDL_AUDIODRIVER names one (tests use "disk"). Without a device, the mixer keeps running
//   silent: every playback state below behaves the same, only nothing is heard.
// - Playback state is kept here, on the engine's clock, not read back from the audio thread: a
//   channel's position advances by the unscaled frame time at the start of each frame, except
//   while the channel or the engine is paused; a non-looping channel ends when its position
//   reaches the clip's length, a looping one wraps. So a test with a manual clock sees the same
//   states as a phone. The device plays alongside; a channel whose sound is still draining on the
//   device is reused only when no quiet channel is left.
// - Channels come from a pool that starts at 16 and doubles up to kMaxChannels; a channel that has
//   ended is recycled. When all are busy, a new sound is not played and a warning says so.
// - Gain is volume times one-shot scale, 0 to 2: up to 1 through SDL_mixer's channel volume,
//   above 1 through a per-channel amplifying effect (clipped at full scale).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class AudioClip;
namespace detail {
struct MixerLibrary;
}

struct VoiceHandle {
    int channel = -1;
    uint64_t serial = 0;
};

class Mixer {
public:
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 128;

    // The running engine's mixer; null before start-up and after shutdown.
    static Mixer* Current();

    // Opens the device when `openDevice` (see above); `headless` picks SDL's silent driver for it.
    Mixer(bool openDevice, bool headless);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts `clip` on a free channel; an empty handle when none is free.
    VoiceHandle Start(const Ref<AudioClip>& clip, bool loop, float gain, const std::string& owner);
    void Stop(VoiceHandle voice);
    void SetPaused(VoiceHandle voice, bool paused);
    void SetGain(VoiceHandle voice, float gain);
    void SetLoop(VoiceHandle voice, bool loop);
    bool IsActive(VoiceHandle voice) const;
    bool IsPaused(VoiceHandle voice) const;
    // Seconds into the clip; 0 for an ended voice.
    double Position(VoiceHandle voice) const;
    void StopClip(const AudioClip& clip);

    void Advance(double seconds);
    void SetEnginePaused(bool paused);

    bool deviceOpen() const { return _device != 0; }
    const std::string& driver() const { return _driver; }
    int channelCount() const { return static_cast<int>(_voices.size()); }
    int activeCount() const;

private:
    struct Voice {
        bool active = false;
        uint64_t serial = 0;
        Ref<AudioClip> clip;  // kept while the device may still read the clip's samples
        bool loop = false;
        bool deviceLooping = false;
        bool paused = false;
        double position = 0;
        float gain = 1;
    };
    void OpenDevice(bool headless);
    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    int FreeChannel();
    bool PlayOnDevice(int channel, Voice& voice);
    void ApplyGain(int channel, const Voice& voice);
    void ApplyPause(int channel, const Voice& voice);
    void End(int channel, Voice& voice);

    uint64_t _device = 0;                        // a number per opened device, 0 when silent
    const detail::MixerLibrary* _mix = nullptr;  // set with _device
    std::string _driver;
    int _frequency = 0;
    uint16_t _format = 0;
    int _deviceChannels = 0;
    bool _enginePaused = false;
    uint64_t _nextSerial = 1;
    std::vector<Voice> _voices;
    std::unique_ptr<std::atomic<float>[]> _boost;  // per channel, read by the audio thread
};

}  // namespace platform
