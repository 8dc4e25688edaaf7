#pragma once
// Registration of the audio module: AudioClip ("Platform.AudioClip") and AudioSource
// ("Platform.AudioSource", fields clip, volume, loop, mute, playOnAwake; methods Play, Pause,
// UnPause, Stop), and the module hooks that make the mixer of every engine at start-up (it goes
// with the engine), advance it at the start of each frame and pause it with the engine.
// Idempotent; the launcher and tests call it before the engine starts up.
namespace platform {
void RegisterAudioTypes();
}
