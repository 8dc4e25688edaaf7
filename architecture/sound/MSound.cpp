/*
 * Play requests narrow step by step: a key is looked up to give parameters, which give a clip and
 * a volume for a channel, and each step reports what it lacks and stops. Initialisation checks the
 * three scene references and only then connects SoundEnabled to the mute state of both channels.
 */
#include "architecture/sound/MSound.h"

#include "platform/core/Log.h"

using namespace platform;

Task<> MSound::ManagerInitialization() {
    bool failed = false;
    if (!_soundsConfig) {
        Log::Error("[SoundManager]: SoundConfig is not stated");
        failed = true;
    }
    if (!_musicSource) {
        Log::Error("[SoundManager]: MusicSource is not stated");
        failed = true;
    }
    if (!_soundSource) {
        Log::Error("[SoundManager]: SoundSource is not stated");
        failed = true;
    }
    if (failed) {
        Log::Error("[SoundManager]: Couldn't initialize due to errors");
        AbortRegistration();
        co_return;
    }
    // The channels are public fields that can be cleared after initialisation, so the callback
    // tests them again. It captures a plain `this`, which is why the subscription is tied to the
    // manager's lifetime.
    SoundEnabled
        .Subscribe([this](bool enabled) {
            if (_soundSource) _soundSource->SetMute(!enabled);
            if (_musicSource) _musicSource->SetMute(!enabled);
        })
        .AddTo(LifetimeDisposables);
}

bool MSound::HasConfig() const {
    if (_soundsConfig) return true;
    Log::Error("[SoundManager]: SoundConfig is not stated");
    return false;
}

bool MSound::HasSource(const Ref<AudioSource>& source, const char* name) const {
    if (source) return true;
    Log::Error(std::string("[SoundManager]: ") + name + " is not stated");
    return false;
}

void MSound::PlaySound(const std::string& key) {
    if (!HasConfig()) return;
    // A find leaves the shared configuration unchanged, whereas operator[] would insert an empty
    // entry for an unknown key.
    auto it = _soundsConfig->sounds.find(key);
    if (it == _soundsConfig->sounds.end()) {
        Log::Error("[SoundManager]: " + key + " sound is missing");
        return;
    }
    PlaySound(it->second);
}

void MSound::PlaySound(const AudioClipParameters& parameters) {
    PlaySound(parameters.clip, parameters.volume);
}

void MSound::PlaySound(const Ref<AudioClip>& clip, float volume) {
    if (!clip) {
        Log::Error("[SoundManager]: sound audio clip is missing");
        return;
    }
    // The switch is tested after the clip and before the channel, so a missing clip is reported
    // even with sound off, but a missing channel only with sound on.
    if (!SoundEnabled.Value()) return;
    if (!HasSource(_soundSource, "SoundSource")) return;
    _soundSource->PlayOneShot(clip, volume);
}

void MSound::PlayMusic(const std::string& key) {
    if (!HasConfig()) return;
    auto it = _soundsConfig->music.find(key);
    if (it == _soundsConfig->music.end()) {
        Log::Error("[SoundManager]: " + key + " music is missing");
        return;
    }
    PlayMusic(it->second);
}

void MSound::PlayMusic(const AudioClipParameters& parameters) {
    if (!parameters.clip) {
        Log::Error("[SoundManager]: music audio clip is missing");
        return;
    }
    if (!HasSource(_musicSource, "MusicSource")) return;
    if (!(_musicSource->clip() == parameters.clip)) {
        _musicSource->SetClip(parameters.clip);
        _musicSource->SetVolume(parameters.volume);
        _musicSource->SetLoop(true);
    }
    // With MusicEnabled false the clip is still set on the channel. Nothing in this class
    // subscribes to that switch, so turning it on later needs another PlayMusic call to start the
    // music.
    if (MusicEnabled.Value()) _musicSource->Play();
}

void MSound::PauseMusic() {
    if (HasSource(_musicSource, "MusicSource")) _musicSource->Pause();
}

void MSound::ResumeMusic() {
    if (HasSource(_musicSource, "MusicSource")) _musicSource->UnPause();
}
