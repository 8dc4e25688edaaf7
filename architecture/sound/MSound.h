#pragma once
// MSound: the sound manager. One-shot effects play on the effects channel (`_soundSource`, several may
// overlap) and looping music on the music channel (`_musicSource`), looked up by key in the sounds
// configuration (`_soundsConfig`); all three are set in the scene. While SoundEnabled is false both
// channels are muted and one-shots are not started; MusicEnabled only decides whether music starts.
// Both switches start false, so everything stays silent until the application binds them.
//
// A missing reference is reported at initialisation, one error line each, then
// "[SoundManager]: Couldn't initialize due to errors", and the manager withdraws its registration.
// Decisions: every play checks what it needs and reports instead of failing: a clip that is missing
// (also in the clip-and-volume form) logs "[SoundManager]: sound audio clip is missing" (music: "music
// audio clip is missing"), and a play on a manager whose configuration or channel is missing logs that
// reference's "is not stated" line and plays nothing.
#include <string>

#include "architecture/Manager.h"
#include "architecture/sound/SoundsConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/rx/ReactiveProperty.h"

class MSound : public Manager<MSound> {
public:
    platform::rx::ReactiveProperty<bool> SoundEnabled{false};
    platform::rx::ReactiveProperty<bool> MusicEnabled{false};

    void PlaySound(const std::string& key);
    void PlaySound(const AudioClipParameters& parameters);
    void PlaySound(const platform::Ref<platform::AudioClip>& clip, float volume);
    void PlayMusic(const std::string& key);
    void PlayMusic(const AudioClipParameters& parameters);
    void PauseMusic();
    void ResumeMusic();

    platform::Ref<SoundsConfig> _soundsConfig;
    platform::Ref<platform::AudioSource> _musicSource;
    platform::Ref<platform::AudioSource> _soundSource;

protected:
    platform::Task<> ManagerInitialization() override;

private:
    bool HasConfig() const;
    bool HasSource(const platform::Ref<platform::AudioSource>& source, const char* name) const;
};
