/*
 * Makes the audio types known to the engine and ties a mixer to its life cycle. One call registers
 * the types and the file loader at once, but the mixer is made later, when the hook runs before
 * the first scene. From then on the frame hook and the pause listener drive it.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/assets/Resources.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAudioTypes() {
    // The initialiser of a static local runs once, so repeated calls add no second loader or hook.
    static const bool done = [] {
        RegisterCoreTypes();
        RegisterType<AudioClip, Object>("Platform.AudioClip");
        Resources::RegisterLoader(typeid(AudioClip), {".wav", ".ogg"},
                                  [](const std::filesystem::path& file, std::string& error) -> Ref<Object> {
                                      return AudioClip::LoadFromFile(file, error);
                                  });
        RegisterType<AudioSource, Behaviour>("Platform.AudioSource")
            .Fields([](AudioSource& source, FieldVisitor& visitor) { source.VisitFields(visitor); })
            .Method("Play", &AudioSource::Play)
            .Method("Pause", &AudioSource::Pause)
            .Method("UnPause", &AudioSource::UnPause)
            .Method("Stop", &AudioSource::Stop);
        Engine::AddModuleHook(ModuleHook::BeforeFirstScene, [](Engine& engine) {
            const EngineOptions& options = engine.options();
            // An explicit audioDevice setting wins; left unset, it becomes the opposite of
            // headless.
            engine.EmplaceService<Mixer>(options.audioDevice.value_or(!options.headless), options.headless);
            // Start of the frame, so that game code reads positions that include this frame's time.
            engine.AddFrameHook(FrameSlot::Input, [] {
                // The mixer is looked up at each call, not captured, so the hook does nothing when
                // there is none.
                if (Mixer* mixer = Mixer::Current()) mixer->Advance(Time::unscaledDeltaTime());
            });
            engine.AddPauseListener([](bool paused) {
                if (Mixer* mixer = Mixer::Current()) mixer->SetEnginePaused(paused);
            });
        });
        return true;
    }();
    (void)done;
}

}  // namespace platform
