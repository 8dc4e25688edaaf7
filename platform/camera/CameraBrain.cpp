/*
 * Keeps one process-wide list of enabled brains and, once per frame, has them choose a point,
 * start or advance a blend, and write the resulting placement and lens. OnEnable joins the list
 * and installs the frame hook, which runs UpdateAll and through it UpdateCamera. The last output,
 * _state, is also where a blend starts when the outgoing point cannot be followed.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

struct BrainSystem {
    Engine* engine = nullptr;
    std::vector<CameraBrain*> brains;  // live brains
};

BrainSystem& System() {
    static BrainSystem system;
    return system;
}

// The shutdown hook is added once per process, the frame hook once per engine. Shutdown clears the
// remembered pointer, since a later engine at the same address would otherwise pass for one
// already hooked.
void EnsureHook() {
    static const bool resetAtShutdown = [] {
        Engine::AddModuleHook(ModuleHook::Shutdown, [](Engine&) { System().engine = nullptr; });
        return true;
    }();
    (void)resetAtShutdown;
    Engine* engine = Engine::TryInstance();
    if (!engine || engine->isShutDown() || System().engine == engine) return;
    System().engine = engine;
    engine->AddFrameHook(FrameSlot::CameraBrain, &CameraBrain::UpdateAll);
}

// Summed frame deltas can end a hair short of the duration: a fraction of 0.9999995 counts as
// complete instead of costing another frame.
constexpr double kBlendEpsilon = 1e-6;

}  // namespace

CameraBrain::~CameraBrain() {
    std::erase(System().brains, this);
}

void CameraBrain::SetDefaultBlendTime(float seconds) {
    // NaN needs the isfinite test, because NaN < 0 is false.
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("A blend time must be a finite number of seconds, at least 0");
    _defaultBlendTime = seconds;
}

CameraPoint* CameraBrain::ActiveCamera() const {
    return _active ? _active.get() : nullptr;
}

// The slope is zero at both ends, so motion starts and stops softly: t = 0.25 gives 0.0625 * 2.5 =
// 0.15625.
float CameraBrain::BlendWeight(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

void CameraBrain::OnEnable() {
    EnsureHook();
    auto& brains = System().brains;
    if (std::find(brains.begin(), brains.end(), this) != brains.end()) return;
    // Sorted by instance id, so the update order does not depend on the order of enabling: 5 goes
    // between 3 and 8.
    auto at =
        std::find_if(brains.begin(), brains.end(), [&](CameraBrain* b) { return b->instanceId() > instanceId(); });
    brains.insert(at, this);
}

void CameraBrain::OnDisable() {
    std::erase(System().brains, this);
}

void CameraBrain::VisitFields(FieldVisitor& visitor) {
    visitor("defaultBlendTime", _defaultBlendTime);
}

void CameraBrain::UpdateAll() {
    const float dt = Time::deltaTime();
    // A copy (a brain's update may add or remove brains) that keeps its storage between frames; the
    // Refs are let go at once.
    static std::vector<Ref<CameraBrain>> brains;
    brains.assign(System().brains.begin(), System().brains.end());
    // Checked again here, as an earlier brain's update may have destroyed or disabled this one.
    for (const Ref<CameraBrain>& brain : brains)
        if (brain && brain->isActiveAndEnabled()) CallGuarded([&] { brain->UpdateCamera(dt); });
    brains.clear();
}

CameraPoint* CameraBrain::Choose() {
    CameraPoint* best = nullptr;
    for (CameraPoint* p : CameraPoint::LivePoints()) {
        if (!p->isActiveAndEnabled()) continue;
        if (!best || p->priority() > best->priority() ||
            (p->priority() == best->priority() && p->raiseSerial() > best->raiseSerial()))
            best = p;
    }
    return best;
}

void CameraBrain::UpdateCamera(float deltaTime) {
    CameraPoint* best = Choose();
    if (best != _active.get()) {
        const bool wasLive = _active.get() != nullptr;
        if (!best) {
            _active = none;
            _blendFrom = none;
            _blending = false;
            return;
        }
        if (!wasLive || _defaultBlendTime <= 0 || !_hasState) {
            _blending = false;
            _blendFrom = none;
        } else {
            // An interrupted blend gets no outgoing point. The empty reference selects the
            // snapshot below, so the camera continues from its mid-blend placement instead of
            // jumping to a point it had not reached.
            _blendFrom = _blending ? Ref<CameraPoint>() : _active;
            // _state still holds the previous update's output here; it is overwritten only further
            // down.
            _blendSnapshot = _state;
            _blendElapsed = 0;
            _blendDuration = _defaultBlendTime;
            _blending = true;
        }
        _active = Ref<CameraPoint>(best);
    }
    if (!_active) return;

    const CameraState target = _active->State();
    CameraState out = target;
    bool completed = false;
    if (_blending) {
        _blendElapsed += deltaTime;
        const double fraction = _blendDuration > 0 ? _blendElapsed / _blendDuration : 1.0;
        completed = fraction + kBlendEpsilon >= 1.0;
        const float w = completed ? 1.0f : BlendWeight(static_cast<float>(fraction));
        const bool fromLive = _blendFrom && _blendFrom->isActiveAndEnabled();
        const CameraState from = fromLive ? _blendFrom->State() : _blendSnapshot;
        out.position = Vector3::Lerp(from.position, target.position, w);
        out.rotation = Quaternion::Slerp(from.rotation, target.rotation, w);
        out.lens = Lens::Lerp(from.lens, target.lens, w);
        if (completed) {
            _blending = false;
            _blendFrom = none;
        }
    }
    _state = out;
    _hasState = true;
    transform().SetPositionAndRotation(out.position, out.rotation);
    if (_lensOutput) CallGuarded([&] { _lensOutput(out.lens); });
    if (completed) {
        // Raised last, when the placement is written and IsBlending() is already false. The local
        // reference keeps the argument independent of _active.
        Ref<CameraPoint> point = _active;
        CallGuarded([&] { blendCompleted.Invoke(*point); });
    }
}

}  // namespace platform
