#pragma once
// MixerLibrary: the SDL_mixer functions the audio module calls, loaded from SDL_mixer's shared
// library when the first audio device opens (module internal). The engine does not link SDL_mixer:
// a process that opens no device (every headless run) never maps it, nor the codec and synthesiser
// libraries it depends on, which are a third of the libraries the executable would load at start.
//
// Once loaded, the library stays loaded for the rest of the process: clips free their converted
// chunks through it whenever they go, even after the engine that played them.
#include <SDL_mixer.h>

#include <string>

namespace platform::detail {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_RegisterEffect) RegisterEffect;
    decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects;

    // Loads the library on the first call; null, with the reason in `error`, when it or one of the
    // functions above cannot be found (then every later call fails the same way).
    static const MixerLibrary* Load(std::string& error);
    // The loaded library, or null before a successful Load.
    static const MixerLibrary* Loaded();
};

}  // namespace platform::detail
