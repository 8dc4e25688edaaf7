#pragma once
// AudioSource: a component that plays clips through the engine's mixer (see Mixer.h for the
// channel pool and how playback state follows the engine's clock).
//
// Decisions:
// - The source's own clip plays on one channel: Play starts it from the beginning (restarting it
//   when it already plays), Pause/UnPause hold and continue it, Stop ends it. isPlaying and time
//   describe that channel only: isPlaying is false while paused; time is the position in seconds
//   (0 when stopped). A clip that ends without loop stops the source.
// - PlayOneShot plays a clip once on a channel of its own, at volume times volumeScale (scale
//   0 to 2; louder than the source alone above 1); one-shots overlap each other and the source's
//   clip, and leave isPlaying alone. Pause, UnPause and Stop act on them too.
// - volume (0 to 1, clamped) and mute apply at once to everything the source plays; a muted
//   source keeps playing silently, so its time goes on.
// - loop may change while playing: switched off, the clip ends at the end of its current pass.
// - Changing the clip stops the source's own channel.
// - playOnAwake (default true) plays the clip each time the source is enabled; disabling or
//   destroying the source stops everything it plays. Play and PlayOneShot on a source that is
//   not active and enabled do nothing but warn; without a clip they log an error.
// - When the engine is paused (app in the background) every channel holds and continues on resume;
//   the source's own state (isPlaying, time) is unchanged by it.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

namespace platform {

class FieldVisitor;

class AudioSource : public Behaviour {
public:
    const Ref<AudioClip>& clip() const { return _clip; }
    void SetClip(Ref<AudioClip> clip);
    float volume() const;
    void SetVolume(float volume);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    float time() const;

    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);

    void VisitFields(FieldVisitor& visitor);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const Ref<AudioClip>& clip, const char* operation) const;
    float Gain(float scale) const;
    void ApplyGains();
    void PruneOneShots();

    Ref<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;

    VoiceHandle _voice;
    struct OneShot {
        VoiceHandle voice;
        float scale;
    };
    std::vector<OneShot> _oneShots;
};

// What the engine's audio output is doing; for diagnostics and tests.
class Audio {
public:
    // Whether sound reaches a device (false when none opened: sounds play silently).
    static bool deviceOpen();
    // SDL's driver name ("dummy", "disk", "pulseaudio", ...); empty without a device.
    static std::string driver();
    // Channels in the pool, and those playing (paused ones included).
    static int channelCount();
    static int activeChannelCount();
};

}  // namespace platform
