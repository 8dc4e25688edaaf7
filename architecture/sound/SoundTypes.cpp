/*
 * Registers the sound configuration and the sound manager once, with the fields a visitor can
 * reach.
 */
#include "architecture/sound/SoundTypes.h"

#include "architecture/ArchitectureRootTypes.h"
#include "architecture/sound/MSound.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void RegisterArchitectureSoundTypes() {
    static const bool done = [] {
        // Both calls come first, as the entries below build on the manager base and on audio
        // types.
        RegisterArchitectureRootTypes();
        RegisterAudioTypes();

        RegisterType<SoundsConfig, Object>("SoundsConfig").Fields([](SoundsConfig& c, FieldVisitor& v) {
            v("music", c.music);
            v("sounds", c.sounds);
        });
        // SoundEnabled and MusicEnabled are not listed, so this visitor does not reach them.
        RegisterType<MSound, Manager<>>("MSound").Fields([](MSound& m, FieldVisitor& v) {
            v("_soundsConfig", m._soundsConfig);
            v("_musicSource", m._musicSource);
            v("_soundSource", m._soundSource);
        });
        return true;
    }();
    (void)done;
}
