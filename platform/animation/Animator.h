#pragma once
// Animator: runs an AnimatorController on its scene object and writes the sampled pose to the
// objects below it. Animators advance in FrameSlot::Animators by Time::deltaTime times speed(),
// in creation order, together with the legacy Animation players. With a controller, a layer index
// outside its layers throws std::out_of_range (HasState answers false); -1 in Play and the fades
// means "the first layer that has the state".
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

namespace platform {

class FieldVisitor;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    int nameHash = 0;  // the same as fullPathHash
    // Decision: a state's length is in seconds after its own speed and speed multiplier:
    // clip length / |speed * multiplier|, the clip length itself when that product is 0, and 1 s
    // for a state without a clip. The animator's speed() scales time but not the reported length.
    float length = 0.0f;
    // Decision: progress without wrapping: 2.25 is a quarter into the third loop, and a non-looping
    // state keeps counting past 1 while it holds its last pose.
    float normalizedTime = 0.0f;
    bool loop = false;
    float speed = 0.0f;            // the state's own speed
    float speedMultiplier = 0.0f;  // the value of its multiplier parameter, 1 without one

    // True when name hashes to the short name or the full path ("Base Layer.Idle").
    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
public:
    static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // The controller, or null when there is none (or it was destroyed).
    AnimatorController* runtimeAnimatorController() const;
    // Restarts the state machine: each layer in its default state at time 0 (also when a controller
    // is first used).
    void SetRuntimeAnimatorController(Ref<AnimatorController> controller);

    float speed() const { return _speed; }
    // Throws std::invalid_argument for a non-finite speed.
    // Decision: stopping playback does not pause the evaluation of what was asked. At speed 0 the
    // state times and fade progress stand still, but requests are still applied, 0 s fades complete,
    // automatic transitions are still checked (triggers and conditions; exit times at the held
    // time) and the pose is written every update. A disabled animator (or one whose object was
    // deactivated) keeps its state: it still applies requests and completes 0 s fades at each
    // update, so the state info follows what was asked, but its clock stands and it writes no pose
    // and fires no events until it is enabled again. An animator whose object has never been
    // active (so it has had no OnCreate) is not updated; its requests wait.
    void SetSpeed(float speed);
    // Unknown states and parameters, parameters of the wrong type and calls without a controller
    // change nothing and log a warning unless this is off.
    bool logWarnings() const { return _logWarnings; }
    void SetLogWarnings(bool value) { _logWarnings = value; }

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    // The first layer always weighs 1; weights are clamped to 0..1.
    void SetLayerWeight(int layer, float weight);

    // Decision: Play, CrossFade and CrossFadeInFixedTime are requests: each layer keeps the last one
    // made (of several in a frame the last wins) and applies it at the start of its next update,
    // which then advances by that update's delta. Until then the state info still names the source
    // state; a fade of 0 s completes in the update that applies it, a longer one once its duration
    // has passed, and only then does the current state info name the destination. A fade whose
    // destination is already being faded in is left running; a fade to another state interrupts it,
    // and the interrupted destination becomes the new source (its pose replaces the blend at once).
    //
    // Jumps to the state at normalizedTime; kNoTime keeps the time when the state is the current
    // one and starts it at 0 otherwise.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kNoTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kNoTime);
    // Fades to the state over a duration in multiples of the current state's length; the
    // destination starts at normalizedTimeOffset (kNoTime: 0).
    // Decision: a cross-fade blends the two states' sampled values linearly by the fade's progress;
    // layers above the first override it by their weight (see ClipPlayback.h). Events fire for every
    // state that plays through their time, the fading-out one included.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kNoTime);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kNoTime);
    // Fades over seconds; the destination starts fixedTimeOffset seconds into its clip.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    // Parameters; by name or by the name's hash. Non-finite floats throw std::invalid_argument.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    // Decision: automatic transitions are checked once per update, after the times advanced, and
    // only outside a fade. Exit time: a non-looping state may leave once its normalised time is at
    // least the exit time; a looping one when its time passes the exit time (each loop for exit
    // times below 1). A transition that fires consumes the triggers of its conditions; triggers stay
    // set until consumed or reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);

    // False for a layer outside the controller (or no controller).
    bool HasState(int layer, int stateHash) const;
    // Without a controller the state queries return empty infos.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running fade, or an empty info outside a fade.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Binds the clips to the objects below again (after the hierarchy changed) and takes their
    // current values as the rest pose.
    void Rebind();

    void OnCreate() override;
    void OnDestroy() override;

    // Visits the serialised fields ("controller", "speed").
    void VisitFields(FieldVisitor& visitor);

private:
    struct Runtime;
    friend struct Runtime;
    static void Tick(Behaviour& self, float deltaTime);
    void Step(float deltaTime);
    Runtime* EnsureRuntime() const;
    int ResolveLayer(int layer, int stateHash, const char* operation) const;
    int FindParameterFor(int hash, std::string_view name, AnimatorControllerParameterType type) const;
    void Warn(const std::string& text) const;
    void Request(int stateHash, std::string_view name, int layer, int kind, float duration, float offset);

    Ref<AnimatorController> _controller;
    float _speed = 1.0f;
    bool _logWarnings = true;
    mutable std::unique_ptr<Runtime> _runtime;
};

}  // namespace platform
