/*
 * Finds SDL_mixer at run time and fills a table of its functions, once per process. Load makes the
 * attempt and remembers its outcome, good or bad; Loaded merely looks at that outcome and never
 * starts an attempt.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

#include <optional>

namespace platform::detail {

namespace {

// The library's file name on desktop Linux, then on Android (where the activity has loaded it).
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

struct Loading {
    MixerLibrary library{};
    bool loaded = false;
    std::string error;
};

// F is deduced from the table field, so the looked-up address gets that function's exact type.
template <class F>
bool Resolve(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    if (!out) error = std::string("SDL_mixer has no ") + name;
    return out != nullptr;
}

Loading LoadOnce() {
    Loading result;
    void* handle = nullptr;
    for (const char* name : kNames)
        if ((handle = SDL_LoadObject(name))) break;
    if (!handle) {
        result.error = std::string("SDL_mixer cannot be loaded: ") + SDL_GetError();
        return result;
    }
    // The handle stays open, loaded or not: nothing resolved from it is ever released.
    MixerLibrary& m = result.library;
    std::string& e = result.error;
    // The chain stops at the first function that is missing, so the error names that one and the
    // fields after it stay null.
    result.loaded =
        Resolve(handle, "Mix_OpenAudio", m.OpenAudio, e) && Resolve(handle, "Mix_CloseAudio", m.CloseAudio, e) &&
        Resolve(handle, "Mix_QuerySpec", m.QuerySpec, e) &&
        Resolve(handle, "Mix_AllocateChannels", m.AllocateChannels, e) &&
        Resolve(handle, "Mix_QuickLoad_RAW", m.QuickLoadRaw, e) && Resolve(handle, "Mix_FreeChunk", m.FreeChunk, e) &&
        Resolve(handle, "Mix_PlayChannelTimed", m.PlayChannelTimed, e) &&
        Resolve(handle, "Mix_HaltChannel", m.HaltChannel, e) && Resolve(handle, "Mix_Pause", m.Pause, e) &&
        Resolve(handle, "Mix_Resume", m.Resume, e) && Resolve(handle, "Mix_Playing", m.Playing, e) &&
        Resolve(handle, "Mix_Volume", m.Volume, e) && Resolve(handle, "Mix_RegisterEffect", m.RegisterEffect, e) &&
        Resolve(handle, "Mix_UnregisterAllEffects", m.UnregisterAllEffects, e);
    return result;
}

// Audio runs on the main thread only.
std::optional<Loading>& State() {
    // Empty means not tried yet; a value with `loaded` false means tried and failed.
    static std::optional<Loading> state;
    return state;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    std::optional<Loading>& state = State();
    // The value is never replaced after this, so pointers to the library stay valid between calls.
    if (!state) state = LoadOnce();
    error = state->error;
    return state->loaded ? &state->library : nullptr;
}

// Code that holds a chunk or an open device can use the result without a null check, since both
// come after a successful Load.
const MixerLibrary* MixerLibrary::Loaded() {
    const std::optional<Loading>& state = State();
    return state && state->loaded ? &state->library : nullptr;
}

}  // namespace platform::detail
