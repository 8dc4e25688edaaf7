#pragma once
// Registration of the audio module: AudioClip ("Platform.AudioClip") and AudioSource
// ("Platform.AudioSource", fields clip, volume, loop, mute, playOnAwake; methods Play, Pause,
// UnPause, Stop), and the module hooks that open the mixer in every engine, advance it at the
// start of each frame, pause it with the engine and close it at shutdown. Idempotent; the
// launcher and tests call it before the engine starts up.
namespace platform {
void RegisterAudioTypes();
}
