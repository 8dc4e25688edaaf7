#pragma once
// SoundsConfig: the sound and music tables of the sound manager, a configuration asset
// (assets/Resources/Configs/CFG_Sounds.asset.json, type "SoundsConfig"): `music` and `sounds`, each a
// dictionary from key to a clip with its volume (0 to 2; above 1 plays louder than the channel).
#include <map>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

struct AudioClipParameters {
    platform::Ref<platform::AudioClip> clip;
    float volume = 1.0f;

    void VisitFields(platform::FieldVisitor& visitor) {
        visitor("clip", clip);
        visitor("volume", volume);
    }
};

using MusicDictionary = std::map<std::string, AudioClipParameters>;
using SoundsDictionary = std::map<std::string, AudioClipParameters>;

class SoundsConfig : public platform::Object {
public:
    MusicDictionary music;
    SoundsDictionary sounds;
};

struct DefaultSoundKeys {
    static constexpr const char* UIButtonClick = "UIButtonClick";
    static constexpr const char* LevelCompleted = "LevelCompleted";
    static constexpr const char* LevelFailed = "LevelFailed";
    static constexpr const char* Collision = "Collision";
};

struct DefaultMusicKeys {
    static constexpr const char* DefaultMusic = "DefaultMusic";
};
