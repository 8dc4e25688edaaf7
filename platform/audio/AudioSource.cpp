/*
 * Plays clips through the current Mixer and keeps only the voice handles: one main voice for Play
 * and a list of one-shot voices that may overlap it. Setters store their value and pass it on to
 * voices already started, while Play and PlayOneShot read the stored values when they start a new
 * one. The mixer is looked up on each call and may be absent; then the settings are still kept and
 * queries return neutral values.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace {

// NaN is handled apart because std::clamp would let it through: its comparisons with both bounds
// are false.
float Clamp(float value, float low, float high) {
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

}  // namespace

// Setting the same clip again leaves it playing. A different one stops the main voice without
// starting the new clip; one-shots play on.
void AudioSource::SetClip(Ref<AudioClip> clip) {
    if (clip == _clip) return;
    if (Mixer* mixer = Mixer::Current()) mixer->Stop(_voice);
    _voice = {};
    _clip = std::move(clip);
}

// Clamped on reading as well, since VisitFields hands out the raw field without passing through
// SetVolume.
float AudioSource::volume() const {
    return Clamp(_volume, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp(volume, 0.0f, 1.0f);
    ApplyGains();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (Mixer* mixer = Mixer::Current()) mixer->SetLoop(_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyGains();
}

// A volume of 0.5 with a one-shot scale of 2 gives 1.0. Full volume with that scale gives 2.0,
// which goes to the mixer unclamped.
float AudioSource::Gain(float scale) const {
    return _mute ? 0.0f : volume() * scale;
}

void AudioSource::ApplyGains() {
    Mixer* mixer = Mixer::Current();
    if (!mixer) return;
    mixer->SetGain(_voice, Gain(1.0f));
    for (auto& shot : _oneShots) mixer->SetGain(shot.voice, Gain(shot.scale));
}

// Forgets one-shots the mixer no longer reports as active, or all of them when there is no mixer.
// PlayOneShot calls it before adding, so the list does not grow with every shot ever played.
void AudioSource::PruneOneShots() {
    Mixer* mixer = Mixer::Current();
    std::erase_if(_oneShots, [&](const OneShot& s) { return !mixer || !mixer->IsActive(s.voice); });
}

// True also guarantees a current mixer, which Play and PlayOneShot then use without testing for
// null.
bool AudioSource::CanPlay(const Ref<AudioClip>& clip, const char* operation) const {
    if (!clip) {
        Log::Error(std::string("AudioSource.") + operation + " on '" + objectName() + "': there is no audio clip");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string("AudioSource.") + operation + " on '" + objectName() +
                     "': the audio source is not active and enabled");
        return false;
    }
    if (!Mixer::Current()) {
        Log::Error(std::string("AudioSource.") + operation + " on '" + objectName() + "': audio is not running");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(_clip, "Play")) return;
    Mixer& mixer = *Mixer::Current();
    // Playing again restarts the clip: the old voice ends first, so its handle is not lost while
    // it still sounds.
    mixer.Stop(_voice);
    _voice = mixer.Start(_clip, _loop, Gain(1.0f), objectName());
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
    if (!CanPlay(clip, "PlayOneShot")) return;
    PruneOneShots();
    float scale = Clamp(volumeScale, 0.0f, 2.0f);
    VoiceHandle voice = Mixer::Current()->Start(clip, false, Gain(scale), objectName());
    // A negative channel means no voice was started, so there is nothing to track.
    if (voice.channel >= 0) _oneShots.push_back({voice, scale});
}

void AudioSource::Pause() {
    Mixer* mixer = Mixer::Current();
    if (!mixer) return;
    mixer->SetPaused(_voice, true);
    for (auto& shot : _oneShots) mixer->SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
    Mixer* mixer = Mixer::Current();
    if (!mixer) return;
    mixer->SetPaused(_voice, false);
    for (auto& shot : _oneShots) mixer->SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
    if (Mixer* mixer = Mixer::Current()) {
        mixer->Stop(_voice);
        for (auto& shot : _oneShots) mixer->Stop(shot.voice);
    }
    // The handles are dropped even without a mixer, so none outlives the stop.
    _voice = {};
    _oneShots.clear();
}

// Covers the main voice only: a source with just one-shots sounding, or one that is paused,
// reports false.
bool AudioSource::isPlaying() const {
    Mixer* mixer = Mixer::Current();
    return mixer && mixer->IsActive(_voice) && !mixer->IsPaused(_voice);
}

float AudioSource::time() const {
    Mixer* mixer = Mixer::Current();
    return mixer ? static_cast<float>(mixer->Position(_voice)) : 0.0f;
}

void AudioSource::OnEnable() {
    // The clip is tested here so that a source without one stays silent instead of logging the
    // error from CanPlay. This runs on every enable, not only the first.
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::VisitFields(FieldVisitor& visitor) {
    visitor("clip", _clip);
    visitor("volume", _volume);
    visitor("loop", _loop);
    visitor("mute", _mute);
    visitor("playOnAwake", _playOnAwake);
}

bool Audio::deviceOpen() {
    Mixer* mixer = Mixer::Current();
    return mixer && mixer->deviceOpen();
}

std::string Audio::driver() {
    Mixer* mixer = Mixer::Current();
    return mixer ? mixer->driver() : std::string();
}

int Audio::channelCount() {
    Mixer* mixer = Mixer::Current();
    return mixer ? mixer->channelCount() : 0;
}

int Audio::activeChannelCount() {
    Mixer* mixer = Mixer::Current();
    return mixer ? mixer->activeCount() : 0;
}

}  // namespace platform
