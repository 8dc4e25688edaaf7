/*
 * Plays rumble presets and constant vibrations through SDL and keeps a record of each accepted
 * call. The play functions check their argument first, then initialise on demand, play if a device
 * is open, and record last. One file-level state holds the device, the record and the preset flag.
 * The module hooks run Close before the first scene and at shutdown, which puts that state back to
 * its defaults.
 */
#include "platform/haptics/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/haptics/HapticsTypes.h"

namespace platform {

namespace {

struct Pulse {
    HapticPreset preset;
    float strength;
    Uint32 milliseconds;
};

// Light presets are short and weak, impacts sharp, the notifications longer.
constexpr Pulse kPulses[] = {
    {HapticPreset::Selection, 0.25f, 15},   {HapticPreset::Success, 0.6f, 60},
    {HapticPreset::Warning, 0.75f, 80},     {HapticPreset::Failure, 1.0f, 100},
    {HapticPreset::LightImpact, 0.35f, 25}, {HapticPreset::MediumImpact, 0.6f, 35},
    {HapticPreset::HeavyImpact, 1.0f, 50},  {HapticPreset::RigidImpact, 0.9f, 20},
    {HapticPreset::SoftImpact, 0.45f, 60},
};

// Null means the table has no row for the preset. None has no row either, so PlayPreset must
// return before it searches.
const Pulse* FindPulse(HapticPreset preset) {
    for (const Pulse& p : kPulses)
        if (p.preset == preset) return &p;
    return nullptr;
}

// `subsystem` is kept apart from `device` because SDL haptics can start without finding a device
// that rumbles, and must still be quit.
struct State {
    bool initialized = false;
    bool subsystem = false;
    SDL_Haptic* device = nullptr;
    bool supportsPresets = true;
    std::vector<HapticCall> calls;
};

State g_state;

// The device closes before its subsystem quits. The fresh State also empties the calls and sets
// supportsPresets back to true.
void Close() {
    if (g_state.device) {
        SDL_HapticRumbleStop(g_state.device);
        SDL_HapticClose(g_state.device);
    }
    if (g_state.subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    g_state = State{};
}

void Record(const HapticCall& call) {
    g_state.calls.push_back(call);
    // The log line stands in for the vibration, so it is written only when no device is open.
    if (!g_state.device) Log::Info(ToString(call));
}

// NaN is tested first because std::clamp would hand it back unchanged. 1.7 gives 1 and -0.2 gives
// 0.
float Unit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void Haptics::Initialize() {
    if (g_state.initialized) return;
    // Set before the attempt, so a failed start is not repeated on every play; only Close permits
    // another try.
    g_state.initialized = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    g_state.subsystem = true;
    // Stops at the first device that accepts rumble. One that opens but cannot rumble is closed at
    // once.
    for (int i = 0; i < SDL_NumHaptics() && !g_state.device; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            g_state.device = haptic;
        } else {
            SDL_HapticClose(haptic);
        }
    }
}

bool Haptics::isInitialized() {
    return g_state.initialized;
}

bool Haptics::hasDevice() {
    return g_state.device != nullptr;
}

void Haptics::Reset() {
    Initialize();
    if (g_state.device) SDL_HapticRumbleStop(g_state.device);
    Record({HapticCall::Kind::Reset});
}

bool Haptics::supportsPresets() {
    return g_state.supportsPresets;
}

void Haptics::SetSupportsPresets(bool supported) {
    g_state.supportsPresets = supported;
}

void Haptics::PlayPreset(HapticPreset preset) {
    if (preset == HapticPreset::None) return;
    const Pulse* pulse = FindPulse(preset);
    // Thrown before Initialize and Record, so a rejected preset starts nothing and leaves no call
    // behind.
    if (!pulse) throw std::invalid_argument("Haptics: unknown preset " + std::to_string(static_cast<int>(preset)));
    Initialize();
    if (g_state.device) SDL_HapticRumblePlay(g_state.device, pulse->strength, pulse->milliseconds);
    HapticCall call{HapticCall::Kind::Preset, preset};
    Record(call);
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
    // The negated comparison also catches NaN, which fails every comparison; infinity would pass
    // it and needs its own test.
    if (!(duration >= 0.0f) || std::isinf(duration))
        throw std::invalid_argument("Haptics: the duration must be a number of seconds of at least 0, not " +
                                    Number(duration));
    Initialize();
    HapticCall call{HapticCall::Kind::Constant, HapticPreset::None, Unit(amplitude), Unit(frequency), duration};
    // A vibration of zero strength or length is recorded but not sent. Seconds become whole
    // milliseconds: 0.25 gives 250.
    if (g_state.device && duration > 0.0f && call.amplitude > 0.0f)
        SDL_HapticRumblePlay(g_state.device, call.amplitude, static_cast<Uint32>(std::lround(duration * 1000.0f)));
    Record(call);
}

const std::vector<HapticCall>& Haptics::calls() {
    return g_state.calls;
}

void Haptics::ClearCalls() {
    g_state.calls.clear();
}

const char* ToString(HapticPreset preset) {
    return NameIn(kHapticPresetNames, preset, "Unknown");
}

std::string ToString(const HapticCall& call) {
    switch (call.kind) {
        case HapticCall::Kind::Preset:
            return std::string("[Haptics] preset ") + ToString(call.preset);
        case HapticCall::Kind::Constant:
            return "[Haptics] constant amplitude " + Number(call.amplitude) + ", frequency " + Number(call.frequency) +
                   ", " + Number(call.duration) + " s";
        case HapticCall::Kind::Reset:
            return "[Haptics] reset";
    }
    // Reached only by a kind outside the enum.
    return "[Haptics] ?";
}

void RegisterHapticsTypes() {
    // The static initialiser runs once, so repeated calls do not add the hooks again.
    static const bool done = [] {
        RegisterEnum("Platform.HapticPreset", kHapticPresetNames);
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine&) { Close(); });
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) { Close(); });
        return true;
    }();
    (void)done;
}

}  // namespace platform
