/*
 * Keeps a table of voices, one per channel, and makes an SDL_mixer device follow it when one is
 * open. Start claims a channel and returns a handle; the other calls find the voice through that
 * handle and ignore it once the voice has ended. Advance moves positions by the time it is given
 * and decides when a sound ends or wraps, so the device is not asked where playback stands. A
 * voice can be inactive and still hold its clip while the device plays out the rest.
 */
#include "platform/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Counts across mixers, because clips use the number as the key of their converted chunk and can
// outlive a mixer. It starts at 1 since 0 means no device.
uint64_t g_nextDevice = 1;
Uint16 g_deviceFormat = 0;  // written before any effect is registered

// Runs on the audio thread for one channel's samples. A boost of 1.5 turns 20000 into 30000, while
// 30000 would become 45000 and is clamped to 32767. Gains up to 1 are left to the channel volume.
void SDLCALL Amplify(int, void* stream, int length, void* boostSlot) {
    float boost = static_cast<std::atomic<float>*>(boostSlot)->load(std::memory_order_relaxed);
    if (boost <= 1.0f) return;
    if (g_deviceFormat == AUDIO_S16SYS) {
        auto* samples = static_cast<Sint16*>(stream);
        for (int i = 0, n = length / 2; i < n; ++i)
            samples[i] = static_cast<Sint16>(std::clamp(static_cast<float>(samples[i]) * boost, -32768.0f, 32767.0f));
    } else if (g_deviceFormat == AUDIO_F32SYS) {
        auto* samples = static_cast<float*>(stream);
        for (int i = 0, n = length / 4; i < n; ++i) samples[i] = std::clamp(samples[i] * boost, -1.0f, 1.0f);
    }
}

}  // namespace

Mixer* Mixer::Current() {
    return FindCurrentService<Mixer>();
}

Mixer::Mixer(bool openDevice, bool headless) {
    _voices.resize(kInitialChannels);
    // Allocated at full size from the start: the audio thread holds pointers to these slots, so
    // they must not move when _voices grows.
    _boost.reset(new std::atomic<float>[kMaxChannels]);
    for (int i = 0; i < kMaxChannels; ++i) _boost[i] = 1.0f;
    if (openDevice) OpenDevice(headless);
}

void Mixer::OpenDevice(bool headless) {
    std::string error;
    const detail::MixerLibrary* mix = detail::MixerLibrary::Load(error);
    if (!mix) {
        Log::Warning("[Audio] No audio output (" + error + "); sounds play silently");
        return;
    }
    // A hint yields to the SDL_AUDIODRIVER environment variable, so tests can pick "disk".
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (headless) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        Log::Warning(std::string("[Audio] No audio output (") + SDL_GetError() + "); sounds play silently");
        return;
    }
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("[Audio] No audio output (") + SDL_GetError() + "); sounds play silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Clips are converted to what the device reports, not to the values asked for above.
    mix->QuerySpec(&frequency, &format, &channels);
    _mix = mix;
    g_deviceFormat = format;
    _frequency = frequency;
    _format = format;
    _deviceChannels = channels;
    // A non-zero _device is what the other methods test before they use _mix, so it is set after
    // the steps that can fail.
    _device = g_nextDevice++;
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    _mix->AllocateChannels(kInitialChannels);
}

Mixer::~Mixer() {
    if (!_device) return;
    _mix->HaltChannel(-1);
    _mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _voices.clear();  // the clips' samples are no longer read
}

Mixer::Voice* Mixer::Find(VoiceHandle voice) {
    if (voice.channel < 0 || voice.channel >= channelCount()) return nullptr;
    Voice& v = _voices[static_cast<size_t>(voice.channel)];
    // The serial tells apart successive sounds on one channel: a handle with serial 7 finds
    // nothing once the channel has been restarted with serial 8.
    return v.active && v.serial == voice.serial ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceHandle voice) const {
    return const_cast<Mixer*>(this)->Find(voice);
}

// Prefers a quiet channel, then growth, then cutting off a draining one; -1 means that all are
// active at the maximum. With 16 channels in use the pool grows to 32 and channel 16 is returned.
// Growth can move the voices, so references to them must be taken after this call.
int Mixer::FreeChannel() {
    int draining = -1;
    for (int i = 0; i < channelCount(); ++i) {
        const Voice& v = _voices[static_cast<size_t>(i)];
        if (v.active) continue;
        if (!v.clip) return i;
        if (draining < 0) draining = i;
    }
    if (channelCount() < kMaxChannels) {
        int first = channelCount();
        _voices.resize(static_cast<size_t>(std::min(kMaxChannels, channelCount() * 2)));
        if (_device) _mix->AllocateChannels(channelCount());
        return first;
    }
    return draining;
}

VoiceHandle Mixer::Start(const Ref<AudioClip>& clip, bool loop, float gain, const std::string& owner) {
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("[Audio] All " + std::to_string(kMaxChannels) + " channels are busy; '" + clip->name() + "' on '" +
                     owner + "' was not played");
        return {};
    }
    Voice& v = _voices[static_cast<size_t>(channel)];
    // A draining sound has to stop before the next line drops the reference that keeps its samples
    // alive.
    if (_device && v.clip) _mix->HaltChannel(channel);
    v = Voice{};
    v.active = true;
    v.serial = _nextSerial++;
    v.clip = clip;
    v.loop = loop;
    v.gain = gain;
    if (_device && !PlayOnDevice(channel, v)) {
        // The state goes on without output, as on a silent device.
        Log::Warning("[Audio] '" + clip->name() + "' on '" + owner + "' cannot play: " + SDL_GetError());
    }
    return {channel, v.serial};
}

bool Mixer::PlayOnDevice(int channel, Voice& voice) {
    std::string error;
    Mix_Chunk* chunk = voice.clip->ChunkFor(_device, _frequency, _format, _deviceChannels, error);
    if (!chunk) {
        // Start reports failures through SDL_GetError, so the conversion error is put there. The
        // "%s" keeps percent signs in the text from being read as formatting.
        SDL_SetError("%s", error.c_str());
        return false;
    }
    // The level is set before the start so that the first samples already have it. The effect is
    // registered after the start, because SDL_mixer removes a channel's effects when its sound
    // ends or is replaced. The pause comes last, since starting a channel clears its pause.
    ApplyGain(channel, voice);
    _mix->UnregisterAllEffects(channel);
    if (_mix->PlayChannelTimed(channel, chunk, voice.loop ? -1 : 0, -1) < 0) return false;
    voice.deviceLooping = voice.loop;
    _mix->RegisterEffect(channel, Amplify, nullptr, &_boost[channel]);
    ApplyPause(channel, voice);
    return true;
}

// Splits the gain in two: 0.5 gives volume 64 and boost 1, while 1.5 gives volume 128 and boost
// 1.5.
void Mixer::ApplyGain(int channel, const Voice& voice) {
    float gain = std::clamp(voice.gain, 0.0f, 2.0f);
    _boost[channel].store(std::max(gain, 1.0f), std::memory_order_relaxed);
    if (_device) _mix->Volume(channel, static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME)));
}

void Mixer::ApplyPause(int channel, const Voice& voice) {
    if (!_device) return;
    if (voice.paused || _enginePaused) {
        _mix->Pause(channel);
    } else {
        _mix->Resume(channel);
    }
}

void Mixer::End(int channel, Voice& voice) {
    voice.active = false;
    voice.position = 0;
    // A looping device channel never ends by itself; a one-shot one may still be draining.
    if (_device && voice.deviceLooping) _mix->HaltChannel(channel);
    // While the device still plays the tail, the clip stays referenced; Advance drops it once the
    // channel is quiet.
    if (!_device || voice.deviceLooping || !_mix->Playing(channel)) voice.clip.Reset();
}

void Mixer::Stop(VoiceHandle handle) {
    if (Voice* v = Find(handle)) {
        // Unlike End, this cuts the sound off at once, so the clip can be released without waiting
        // for a tail.
        if (_device) _mix->HaltChannel(handle.channel);
        v->active = false;
        v->position = 0;
        v->clip.Reset();
    }
}

void Mixer::SetPaused(VoiceHandle handle, bool paused) {
    if (Voice* v = Find(handle)) {
        v->paused = paused;
        ApplyPause(handle.channel, *v);
    }
}

void Mixer::SetGain(VoiceHandle handle, float gain) {
    if (Voice* v = Find(handle)) {
        v->gain = gain;
        ApplyGain(handle.channel, *v);
    }
}

void Mixer::SetLoop(VoiceHandle handle, bool loop) {
    // The device is not told: Advance acts on the change when the position reaches the clip's
    // length.
    if (Voice* v = Find(handle)) v->loop = loop;
}

bool Mixer::IsActive(VoiceHandle handle) const {
    return Find(handle) != nullptr;
}

bool Mixer::IsPaused(VoiceHandle handle) const {
    const Voice* v = Find(handle);
    return v && v->paused;
}

double Mixer::Position(VoiceHandle handle) const {
    const Voice* v = Find(handle);
    return v ? v->position : 0.0;
}

void Mixer::StopClip(const AudioClip& clip) {
    for (int i = 0; i < channelCount(); ++i) {
        Voice& v = _voices[static_cast<size_t>(i)];
        // Inactive voices are compared as well, because a draining one still holds the clip.
        if (v.clip.get() != &clip) continue;
        if (_device) _mix->HaltChannel(i);
        v.active = false;
        v.position = 0;
        v.clip.Reset();
    }
}

void Mixer::Advance(double seconds) {
    for (int i = 0; i < channelCount(); ++i) {
        Voice& v = _voices[static_cast<size_t>(i)];
        if (!v.active) {
            if (v.clip && (!_device || !_mix->Playing(i))) v.clip.Reset();
            continue;
        }
        // Written as a negation so that a NaN step is skipped along with zero and negative ones.
        if (v.paused || _enginePaused || !(seconds > 0)) continue;
        double length = v.clip->lengthSeconds();
        v.position += seconds;
        if (v.position < length) continue;
        if (!v.loop) {
            End(i, v);
            continue;
        }
        // Keeps the overshoot: in a 2 s clip, 1.9 plus a step of 0.5 gives 2.4 and wraps to 0.4.
        // The remainder also covers a step longer than several passes.
        v.position = std::fmod(v.position, length);
        // Looping was switched on after the device started the clip once: start it again, looping.
        if (_device && !v.deviceLooping) PlayOnDevice(i, v);
    }
}

void Mixer::SetEnginePaused(bool paused) {
    // Kept apart from each voice's own flag, so a voice paused by itself stays held when the
    // engine resumes.
    _enginePaused = paused;
    for (int i = 0; i < channelCount(); ++i)
        if (_voices[static_cast<size_t>(i)].active) ApplyPause(i, _voices[static_cast<size_t>(i)]);
}

int Mixer::activeCount() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

}  // namespace platform
