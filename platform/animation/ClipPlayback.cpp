/*
 * Samples clips into a blended pose, writes that pose to transforms and component properties,
 * fires clip events and ticks the registered players once per frame. A pose is built from numbered
 * slots, one for each animated value of a target: for each layer BeginLayer, AddClip for the
 * weighted clips, then EndLayer, and after the last layer a single Write. Per-slot arrays grow as
 * Bind discovers new slots, and touched lists limit the work to slots in use. CollectEvents finds
 * the events that a time step crosses and DispatchEvent calls their receivers. The player registry
 * is one static system, hooked into the engine's Animators frame slot.
 */
#include "platform/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace platform::animation_detail {
namespace {

// These range tests, Offset and the index arithmetic below need the enumerators of a group to be
// consecutive and in the order X, Y, Z and, for rotations, W.
bool IsRotation(TransformChannel c) {
    return c >= TransformChannel::RotationX && c <= TransformChannel::RotationW;
}
bool IsEuler(TransformChannel c) {
    return c >= TransformChannel::EulerX && c <= TransformChannel::EulerZ;
}
TransformChannel Offset(TransformChannel base, int i) {
    return static_cast<TransformChannel>(static_cast<int>(base) + i);
}

// Reads one component of the local transform, the index being the distance from the group's X
// enumerator: PositionZ minus PositionX is 2. None yields 0.
float ReadChannel(Transform& t, TransformChannel c) {
    using C = TransformChannel;
    switch (c) {
        case C::PositionX:
        case C::PositionY:
        case C::PositionZ:
            return t.localPosition()[static_cast<int>(c) - static_cast<int>(C::PositionX)];
        case C::ScaleX:
        case C::ScaleY:
        case C::ScaleZ:
            return t.localScale()[static_cast<int>(c) - static_cast<int>(C::ScaleX)];
        case C::EulerX:
        case C::EulerY:
        case C::EulerZ:
            return t.localEulerAngles()[static_cast<int>(c) - static_cast<int>(C::EulerX)];
        case C::RotationX:
            return t.localRotation().x;
        case C::RotationY:
            return t.localRotation().y;
        case C::RotationZ:
            return t.localRotation().z;
        case C::RotationW:
            return t.localRotation().w;
        case C::None:
            break;
    }
    return 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PoseBinder

void PoseBinder::Reset() {
    // Slot numbers index nearly all of these containers, so they must be emptied together. Nothing
    // is written back: targets keep their present values, and the next Bind reads those as the new
    // rest values.
    _slots.clear();
    _targetCount = 0;
    _transformWrites.clear();
    _writeList.clear();
    _clips.clear();
    _layerSum.clear();
    _layerWeight.clear();
    _layerTouched.clear();
    _layerList.clear();
    _pose.clear();
    _poseTouched.clear();
    _poseList.clear();
    _written.clear();
}

// Finds or appends the slot for a target and channel, or for a target and binding when the channel
// is None; in that case the binding must not be null. Slots are not removed before Reset, so their
// numbers can be kept in clip bindings.
int PoseBinder::SlotFor(Component& target, TransformChannel channel, const AnimationBindings::Binding* binding) {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].target.get() == &target && _slots[i].channel == channel && _slots[i].binding == binding)
            return static_cast<int>(i);
    Slot slot;
    slot.target = Ref<Component>(&target);
    slot.channel = channel;
    slot.binding = binding;
    // Transform channels of one target share a targetIndex, which lets Write gather them into one
    // TransformWrite. Only a transform channel opens a new index.
    slot.targetIndex = -1;
    for (const Slot& other : _slots)
        if (other.target.get() == &target && other.channel != TransformChannel::None)
            slot.targetIndex = other.targetIndex;
    if (slot.targetIndex < 0 && channel != TransformChannel::None) slot.targetIndex = static_cast<int>(_targetCount++);
    // The rest value is the one found when the slot is created. A property with no getter, or
    // whose guarded read reports false, has no rest: EndLayer then averages without it and Write
    // leaves the last value in place.
    if (channel != TransformChannel::None) {
        slot.rest = ReadChannel(static_cast<Transform&>(target), channel);
        slot.hasRest = true;
    } else if (binding->getter) {
        slot.hasRest = CallGuarded([&] { slot.rest = binding->getter(target); });
    }
    _slots.push_back(std::move(slot));
    return static_cast<int>(_slots.size() - 1);
}

// Resolves a clip's curves to slots and caches the result until the clip's revision changes. The
// cache key does not include the root, so a binder has to stay with one root until Reset. Curves
// whose node is not found are left out, and a child added later is not noticed until the clip is
// bound anew.
const PoseBinder::ClipBinding& PoseBinder::Bind(Transform& root, const AnimationClip& clip) {
    ClipBinding& cb = _clips[clip.instanceId()];
    if (cb.revision == clip.revision()) return cb;
    cb = ClipBinding{};
    cb.revision = clip.revision();
    const auto& curves = clip.curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& curve = curves[i];
        Transform* node = curve.path.empty() ? &root : root.Find(curve.path);
        if (!node) continue;
        if (curve.channel != TransformChannel::None) {
            // The rotation curves of a node are joined in one QuatOp, recognised by the slot of
            // RotationX, because AddClip needs all four members to choose a sign. Even a lone
            // RotationZ curve gets four slots. They are created in one run from X to W, and Write
            // relies on that to find the first from any of them.
            if (IsRotation(curve.channel)) {
                int first = SlotFor(*node, TransformChannel::RotationX, nullptr);
                auto it = std::find_if(cb.quats.begin(), cb.quats.end(), [&](auto& q) { return q.slots[0] == first; });
                if (it == cb.quats.end()) {
                    // A curve index of -1 marks a member without a curve; AddClip uses the rest
                    // value for it.
                    QuatOp op{{-1, -1, -1, -1}, {}};
                    for (int k = 0; k < 4; ++k)
                        op.slots[k] = SlotFor(*node, Offset(TransformChannel::RotationX, k), nullptr);
                    cb.quats.push_back(op);
                    it = std::prev(cb.quats.end());
                }
                it->curves[static_cast<int>(curve.channel) - static_cast<int>(TransformChannel::RotationX)] =
                    static_cast<int>(i);
                continue;
            }
            // Creating the three in a row also gives them consecutive numbers, which Write needs
            // to step back to the X slot.
            if (IsEuler(curve.channel))  // all three, so the ones not animated keep their rest angle
                for (int k = 0; k < 3; ++k) SlotFor(*node, Offset(TransformChannel::EulerX, k), nullptr);
            cb.scalars.push_back({static_cast<int>(i), SlotFor(*node, curve.channel, nullptr)});
            continue;
        }
        SceneObject* object = node->ownerOrNull();
        if (!object) continue;
        // The first matching component takes the curve; further ones of the same kind on the
        // object are not animated.
        for (const Ref<Component>& c : object->components())
            if (c && AnimationBindings::Matches(*curve.binding, *c)) {
                cb.scalars.push_back({static_cast<int>(i), SlotFor(*c, TransformChannel::None, curve.binding)});
                break;
            }
    }
    return cb;
}

// Keeps a flag per slot beside the list, so a slot enters the list once and clearing costs only as
// much as was touched.
void PoseBinder::Touch(std::vector<int>& list, std::vector<char>& flags, int slot) {
    if (flags.size() < _slots.size()) flags.resize(_slots.size(), 0);
    if (!flags[slot]) {
        flags[slot] = 1;
        list.push_back(slot);
    }
}

void PoseBinder::BeginLayer() {
    // EndLayer already leaves the list empty; this drops what a layer without an EndLayer left
    // behind. The sums need no clearing, since AddClip zeroes them at a slot's first touch.
    for (int s : _layerList) _layerTouched[s] = 0;
    _layerList.clear();
}

void PoseBinder::AddClip(Transform& root, const AnimationClip& clip, float clipTime, float weight) {
    // Written this way, the test also turns away NaN. A weight of zero must not touch a slot, as
    // EndLayer would divide zero by zero for one without a rest value.
    if (!(weight > 0)) return;
    const ClipBinding& cb = Bind(root, clip);
    // The resizing must follow Bind, which may have added slots.
    if (_layerSum.size() < _slots.size()) {
        _layerSum.resize(_slots.size(), 0.0);
        _layerWeight.resize(_slots.size(), 0.0);
    }
    if (_layerTouched.size() < _slots.size()) _layerTouched.resize(_slots.size(), 0);
    auto add = [&](int slot, float value) {
        if (!_layerTouched[slot]) {
            _layerTouched[slot] = 1;
            _layerList.push_back(slot);
            _layerSum[slot] = 0.0;
            _layerWeight[slot] = 0.0;
        }
        _layerSum[slot] += static_cast<double>(weight) * value;
        _layerWeight[slot] += weight;
    };
    const auto& curves = clip.curves();
    for (const ScalarOp& op : cb.scalars) add(op.slot, curves[op.curve].curve.Evaluate(clipTime));
    // A quaternion and its negative are the same rotation, but their sums cancel. Samples are
    // therefore flipped to the side of the rest rotation: with rest (0, 0, 0, 1), a sample (0, 0,
    // 0, -1) has dot -1 and is added as (0, 0, 0, 1). Members are then blended one by one, and
    // Write normalises the result.
    for (const QuatOp& op : cb.quats) {
        float q[4], dot = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const Slot& s = _slots[op.slots[k]];
            q[k] = op.curves[k] >= 0 ? curves[op.curves[k]].curve.Evaluate(clipTime) : s.rest;
            dot += q[k] * s.rest;
        }
        for (int k = 0; k < 4; ++k) add(op.slots[k], dot < 0 ? -q[k] : q[k]);
    }
}

// Blends the finished layer over the layers ended before it, so the order of calls is the order of
// layers. The weight is clamped to 0..1.
void PoseBinder::EndLayer(float layerWeight) {
    if (_pose.size() < _slots.size()) _pose.resize(_slots.size(), 0.0f);
    const float lw = std::clamp(layerWeight, 0.0f, 1.0f);
    for (int s : _layerList) {
        const Slot& slot = _slots[s];
        const double w = _layerWeight[s];
        const double sum = _layerSum[s];
        // Missing weight is filled with the rest value, while a total of 1 or more is averaged.
        // With rest 2, a clip value of 10 at weight 0.25 gives 2.5 + 0.75 * 2 = 4; values 4 and 8
        // at weight 1 each give 12 / 2 = 6.
        float value = static_cast<float>(w >= 1.0 || !slot.hasRest ? sum / w : sum + (1.0 - w) * slot.rest);
        // The flags may still be shorter than the slot list, hence the bounds test. The base is
        // the pose from below, or else the rest value: rest 2 and value 4 at layer weight 0.5 give
        // 3. Without either, the base is the value itself and the layer weight has no effect.
        const bool below = s < static_cast<int>(_poseTouched.size()) && _poseTouched[s];
        const float base = below ? _pose[s] : (slot.hasRest ? slot.rest : value);
        _pose[s] = base + (value - base) * lw;
        Touch(_poseList, _poseTouched, s);
        _layerTouched[s] = 0;
    }
    _layerList.clear();
}

void PoseBinder::Write() {
    // What the last write set and this pose leaves out returns to its rest value.
    if (_pose.size() < _slots.size()) _pose.resize(_slots.size(), 0.0f);
    if (_poseTouched.size() < _slots.size()) _poseTouched.resize(_slots.size(), 0);
    // When a clip stops, its slots are missing from the new pose and are set back here. Slots
    // without a rest value are left as they are.
    for (int s : _written)
        if (_slots[s].hasRest && !_poseTouched[s]) {
            _pose[s] = _slots[s].rest;
            Touch(_poseList, _poseTouched, s);
        }
    // Taken after the restored slots have joined the list, so these are held at rest by later
    // writes as well, until Reset.
    _written = _poseList;

    using C = TransformChannel;
    auto value = [&](int s) { return _poseTouched[s] ? _pose[s] : _slots[s].rest; };
    if (_transformWrites.size() < _targetCount) _transformWrites.resize(_targetCount);
    _writeList.clear();
    for (int s : _poseList) {
        Slot& slot = _slots[s];
        if (!slot.target) continue;
        // Properties go to their setters at once, whereas transform channels are only gathered
        // here and applied in the loop below, after the setters have run.
        if (slot.channel == C::None) {
            const float v = _pose[s];
            CallGuarded([&] { slot.binding->setter(*slot.target, v); });
            continue;
        }
        // The first slot of a transform in this write clears the old record, so flags of an
        // earlier pose do not leak in.
        TransformWrite& w = _transformWrites[slot.targetIndex];
        if (!w.pending) {
            w = TransformWrite{};
            w.pending = true;
            w.transform = static_cast<Transform*>(slot.target.get());
            _writeList.push_back(slot.targetIndex);
        }
        const int c = static_cast<int>(slot.channel);
        // Relies on the position channels coming before the other groups in the enumeration; None
        // has been handled above.
        if (slot.channel <= C::PositionZ) {
            w.position[c - static_cast<int>(C::PositionX)] = 1;
        } else if (IsRotation(slot.channel)) {
            // Steps back to the RotationX slot: RotationZ in slot 6 gives 6 - 2 = 4. The Euler
            // case does the same.
            w.quaternionFirst = s - (c - static_cast<int>(C::RotationX));
        } else if (IsEuler(slot.channel)) {
            w.eulerFirst = s - (c - static_cast<int>(C::EulerX));
        } else {
            w.scale[c - static_cast<int>(C::ScaleX)] = 1;
        }
        w.slots[c] = s;
    }
    for (int index : _writeList) {
        TransformWrite& w = _transformWrites[index];
        w.pending = false;
        Transform& t = *w.transform;
        // Axes that are not animated keep the transform's current value, not the rest value, so
        // other code can go on moving them.
        auto vector = [&](const char* animated, C first, Vector3 current) {
            Vector3 v = current;
            for (int k = 0; k < 3; ++k)
                if (animated[k]) v[k] = _pose[w.slots[static_cast<int>(first) + k]];
            return v;
        };
        if (w.position[0] || w.position[1] || w.position[2]) {
            const Vector3 current = t.localPosition();
            const Vector3 v = vector(w.position, C::PositionX, current);
            // The exact comparison spares the setter call when the pose has not moved the
            // transform.
            if (v.x != current.x || v.y != current.y || v.z != current.z) t.SetLocalPosition(v);
        }
        if (w.scale[0] || w.scale[1] || w.scale[2]) {
            const Vector3 current = t.localScale();
            const Vector3 v = vector(w.scale, C::ScaleX, current);
            if (v.x != current.x || v.y != current.y || v.z != current.z) t.SetLocalScale(v);
        }
        // Rotations are written whole: the members the pose did not touch keep their rest value.
        std::optional<Quaternion> rotation;
        if (w.eulerFirst >= 0)
            rotation = Quaternion::Euler(value(w.eulerFirst), value(w.eulerFirst + 1), value(w.eulerFirst + 2));
        // Comes after the Euler case and replaces its result when a pose holds both. Normalising
        // is needed because member-wise blending shortens: halfway between (0, 0, 0, 1) and (1, 0,
        // 0, 0) the length is about 0.71.
        if (w.quaternionFirst >= 0) {
            const int q = w.quaternionFirst;
            rotation = Quaternion(value(q), value(q + 1), value(q + 2), value(q + 3)).normalized();
        }
        if (rotation) {
            const Quaternion current = t.localRotation();
            if (rotation->x != current.x || rotation->y != current.y || rotation->z != current.z ||
                rotation->w != current.w)
                t.SetLocalRotation(*rotation);
        }
    }
    // Clearing the flags is enough to start the next pose, as an untouched slot's old value in
    // _pose is not read.
    for (int s : _poseList) _poseTouched[s] = 0;
    _poseList.clear();
}

// ---------------------------------------------------------------------------------------------
// Events

void CollectEvents(const AnimationClip& clip, double from, double to, bool inclusiveFrom, WrapMode mode,
                   std::vector<const AnimationEvent*>& out) {
    // Appends to out without clearing it. The pointers refer to the clip's own event list and hold
    // only as long as that list is unchanged.
    const auto& events = clip.events();
    if (events.empty()) return;
    const double length = clip.length();
    const bool forward = to >= from;
    const double lo = forward ? from : to;
    const double hi = forward ? to : from;
    // The end of a step is included and its start is not, unless asked for. Steps 0 to 0.5 and 0.5
    // to 1 thus fire an event at 0.5 once.
    auto inRange = [&](double t) {
        if (t < lo || t > hi) return false;
        if (t == from && !inclusiveFrom) return false;
        return true;
    };
    std::vector<std::pair<double, const AnimationEvent*>> found;
    // A looping clip of zero length is treated as a single pass, which avoids dividing by a zero
    // period.
    const bool repeats = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
    if (!repeats) {
        for (const AnimationEvent& e : events)
            if (e.time >= 0 && e.time <= length && inRange(e.time)) found.emplace_back(e.time, &e);
    } else {
        const double period = mode == WrapMode::PingPong ? 2 * length : length;
        // Starts one pass early because an event at the very end of a pass falls on the start of
        // the next. With length 2, Loop and an event at 0.5, a step from 1.5 to 2.75 tries passes
        // -1 to 2, that is -1.5, 0.5, 2.5 and 4.5, and finds 2.5.
        double kFirst = std::floor(lo / period) - 1;
        const double kLast = std::floor(hi / period) + 1;
        constexpr double kMaxPasses = 256;  // a huge step fires the last passes only
        kFirst = std::max(kFirst, kLast - kMaxPasses);
        for (double k = kFirst; k <= kLast; ++k)
            for (const AnimationEvent& e : events) {
                if (e.time < 0 || e.time > length) continue;
                const double base = k * period;
                if (inRange(base + e.time)) found.emplace_back(base + e.time, &e);
                // The way back of a ping-pong pass; the turning points are not repeated.
                if (mode == WrapMode::PingPong && e.time > 0 && e.time < length && inRange(base + 2 * length - e.time))
                    found.emplace_back(base + 2 * length - e.time, &e);
            }
    }
    // Puts events in the order playback meets them, descending when time runs backwards. Stability
    // keeps the order found above for events at the same moment.
    std::stable_sort(found.begin(), found.end(),
                     [forward](auto& a, auto& b) { return forward ? a.first < b.first : a.first > b.first; });
    for (auto& f : found) out.push_back(f.second);
}

void DispatchEvent(const AnimationEvent& event, const AnimationClip& clip, SceneObject& object) {
    // Works on a copy, since a called method may add or remove components.
    const std::vector<Ref<Component>> components = object.components();
    bool received = false;
    for (const Ref<Component>& c : components) {
        if (!c) continue;
        const TypeInfo* info = TypeRegistry::FindFor(*c);
        const TypeInfo::Method* method = info ? info->FindMethod(event.functionName) : nullptr;
        if (!method) continue;
        received = true;
        // The previous event is put back afterwards, so a handler that dispatches another event
        // finds its own again. This depends on CallGuarded returning even when the method fails.
        const AnimationEvent* outer = ExchangeCurrentEvent(&event);
        CallGuarded([&] { method->call(*c); });
        ExchangeCurrentEvent(outer);
    }
    if (!received)
        Log::Error("Animation event '" + event.functionName + "' of clip '" + clip.name() + "' has no receiver on '" +
                   object.name() + "'");
}

// ---------------------------------------------------------------------------------------------
// Player registry

namespace {

// A registered player and the function that advances it by a time step.
struct PlayerEntry {
    Ref<Behaviour> player;
    PlayerTick tick;
};

struct PlayerSystem {
    // The engine the frame hook was added to; null means that EnsurePlayerHook still has to add
    // one.
    Engine* engine = nullptr;
    std::vector<PlayerEntry> players;
    // The storage of the players' snapshot, kept between frames; empty while a step runs.
    std::vector<PlayerEntry> spareSnapshot;
};

PlayerSystem& System() {
    static PlayerSystem system;
    return system;
}

void RunPlayers() {
    const float dt = Time::deltaTime();
    // Ticks may add or remove players: they run from a snapshot, which keeps every player alive
    // through the step. A step run from a tick takes a fresh snapshot rather than this one's.
    std::vector<PlayerEntry> snapshot = std::exchange(System().spareSnapshot, {});
    snapshot = System().players;
    // Players registered during the step wait for the next one. One that is unregistered by an
    // earlier tick is still in the snapshot and is ticked as long as its Ref is not empty.
    for (const PlayerEntry& entry : snapshot)
        if (entry.player) CallGuarded([&] { entry.tick(*entry.player, dt); });
    std::erase_if(System().players, [](const PlayerEntry& e) { return !e.player; });
    // Drops the references but keeps the capacity, so the next step can reuse the storage.
    snapshot.clear();
    System().spareSnapshot = std::move(snapshot);
}

}  // namespace

// Adds the shutdown hook once per process, through the static initialiser, and the frame hook when
// the current engine is not the one on record. Without a running engine it does nothing more, and
// a later call can try again.
void EnsurePlayerHook() {
    static const bool resetAtShutdown = [] {
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) { ResetPlayers(); });
        return true;
    }();
    (void)resetAtShutdown;
    Engine* engine = Engine::TryInstance();
    if (!engine || engine->isShutDown() || System().engine == engine) return;
    // Entries from before belong to another engine's run and are dropped before the new one is
    // recorded.
    System() = PlayerSystem{};
    System().engine = engine;
    engine->AddFrameHook(FrameSlot::Animators, RunPlayers);
}

void ResetPlayers() {
    // Forgets the engine as well as the players, so the next EnsurePlayerHook sets up afresh.
    System() = PlayerSystem{};
}

// Registering a player again changes nothing, and its first tick function stays. The list is kept
// sorted by instance id, so players tick in that order however they were registered: with ids 3
// and 8 present, id 5 goes between them.
void RegisterPlayer(Behaviour& player, PlayerTick tick) {
    EnsurePlayerHook();
    auto& players = System().players;
    for (const PlayerEntry& e : players)
        if (e.player.get() == &player) return;
    auto at = std::find_if(players.begin(), players.end(),
                           [&](const PlayerEntry& e) { return e.player.get()->instanceId() > player.instanceId(); });
    players.insert(at, PlayerEntry{Ref<Behaviour>(&player), tick});
}

// Keeps the order of the rest and does nothing for a player that is not registered.
void UnregisterPlayer(Behaviour& player) {
    std::erase_if(System().players, [&](const PlayerEntry& e) { return e.player.get() == &player; });
}

}  // namespace platform::animation_detail
