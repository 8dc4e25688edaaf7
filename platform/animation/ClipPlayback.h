#pragma once
// Machinery shared by the Animator and the legacy Animation player; internal to platform/animation.
//
// PoseBinder binds clip channels to the objects below one root and accumulates one evaluation:
// states add their sampled clips with weights inside a layer, layers override the layers below by
// their weight, and Write() sets each touched property once. Within a layer the result is the
// weighted sum of the states' values, topped up with the property's rest value (its value when it
// was first bound) where the weights add up to less than 1 and divided by the total where they add
// up to more. Quaternion channels are aligned with the rest rotation before they are summed and
// normalised when written. A property that the previous Write() set and that no state animates now
// goes back to its rest value once; properties that nothing has animated since are left alone, so
// code may move them. Bindings are resolved when a clip is first evaluated (and again when the clip
// changes or on Reset); an object or component missing then is skipped silently.
//
// The player registry runs every registered player, in creation order, in FrameSlot::Animators of
// the current engine; the frame hook is installed when the module hooks run or when the first
// player registers, whichever comes first.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace platform::animation_detail {

const AnimationEvent* ExchangeCurrentEvent(const AnimationEvent* event);

class PoseBinder {
public:
    // Drops every binding and rest value; the next evaluation binds again from the current values.
    void Reset();
    // Binds the clip now, so that its properties' rest values are taken before anything plays.
    void Prepare(Transform& root, const AnimationClip& clip) { Bind(root, clip); }
    void BeginLayer();
    // Samples clip at clipTime (seconds inside the clip) into the current layer.
    void AddClip(Transform& root, const AnimationClip& clip, float clipTime, float weight);
    // Merges the current layer into the pose over the layers below, by layerWeight (0..1).
    void EndLayer(float layerWeight);
    // Writes every property the pose touched and clears the pose.
    void Write();

private:
    struct Slot {
        Ref<Component> target;
        TransformChannel channel = TransformChannel::None;
        const AnimationBindings::Binding* binding = nullptr;
        float rest = 0.0f;
        bool hasRest = false;
        int targetIndex = -1;  // the transform's index among the animated transforms
    };
    // One transform's share of a Write(): which channels the pose sets, by slot.
    struct TransformWrite {
        Transform* transform = nullptr;
        bool pending = false;
        char position[3] = {};
        char scale[3] = {};
        int quaternionFirst = -1;  // slot of x; the four rotation slots are consecutive
        int eulerFirst = -1;       // likewise for the three angles
        int slots[14] = {};        // by TransformChannel
    };
    struct ScalarOp {
        int curve;
        int slot;
    };
    struct QuatOp {
        int curves[4];  // x, y, z, w; -1 where the clip has no channel
        int slots[4];
    };
    struct ClipBinding {
        uint64_t revision = 0;
        std::vector<ScalarOp> scalars;
        std::vector<QuatOp> quats;
    };
    const ClipBinding& Bind(Transform& root, const AnimationClip& clip);
    int SlotFor(Component& target, TransformChannel channel, const AnimationBindings::Binding* binding);
    void Touch(std::vector<int>& list, std::vector<char>& flags, int slot);

    std::vector<Slot> _slots;
    std::unordered_map<uint64_t, ClipBinding> _clips;  // by clip instance id
    // Current layer: weighted sums and total weights per slot.
    std::vector<double> _layerSum, _layerWeight;
    std::vector<char> _layerTouched;
    std::vector<int> _layerList;
    // Pose so far.
    std::vector<float> _pose;
    std::vector<char> _poseTouched;
    std::vector<int> _poseList;
    std::vector<int> _written;  // slots the last Write() set
    size_t _targetCount = 0;
    std::vector<TransformWrite> _transformWrites;  // by target index
    std::vector<int> _writeList;
};

// Event times between two unwrapped play times (seconds), in the order of play. inclusiveFrom also
// takes events exactly at `from` (a state that has just started). Loop and PingPong repeat the
// clip's events each pass; other modes fire each event at most once, inside [0, length].
void CollectEvents(const AnimationClip& clip, double from, double to, bool inclusiveFrom, WrapMode mode,
                   std::vector<const AnimationEvent*>& out);
// Calls the event's method on every component of object that has it (see AnimationClip).
void DispatchEvent(const AnimationEvent& event, const AnimationClip& clip, SceneObject& object);

using PlayerTick = void (*)(Behaviour& player, float deltaTime);
void RegisterPlayer(Behaviour& player, PlayerTick tick);
void UnregisterPlayer(Behaviour& player);
// Installs the Animators frame hook into the running engine once; safe to call at any time.
void EnsurePlayerHook();
// Forgets the engine's hook and players (the engine is shutting down).
void ResetPlayers();

}  // namespace platform::animation_detail
