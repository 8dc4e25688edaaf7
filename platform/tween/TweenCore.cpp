#include "platform/tween/TweenCore.h"

#include <climits>

#include "platform/core/Time.h"

namespace platform::detail {

namespace {
// Register increments before use, so the first tween gets 1 and the serial 0 of an empty handle is
// never given out.
uint64_t g_serial = 0;  // never reused, so a handle from an earlier engine names nothing
}  // namespace

void Fire(const Callback& callback) {
    if (!callback) return;
    Callback keep = callback;  // the callback may replace itself
    CallGuarded(*keep);
}

// An empty function becomes a null pointer, which is what Fire tests before calling.
Callback MakeCallback(std::function<void()> fn) {
    if (!fn) return nullptr;
    return std::make_shared<std::function<void()>>(std::move(fn));
}

// ---- values ----

int values::SaturatedInt(double value) {
    // Converting NaN or an out-of-range double to int is undefined behaviour, so these cases are
    // settled before the cast.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Applies q k times by scaling its angle about the same axis: 30 degrees with k = 3 gives 90, and
// k = 0 gives no turn.
Quaternion values::Power(Quaternion q, int k) {
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    return Quaternion::AngleAxis(angle * static_cast<float>(k), axis);
}

// ---- TweenCore ----

int TweenCore::CompletedLoops(double elapsed) const {
    // A zero-length tween has no time to divide by, so its loops are counted in zeroLoops instead.
    // Elsewhere the epsilon keeps a sum that lands just short of a boundary from losing that loop.
    if (IsZeroLength()) return zeroLoops;
    const auto done = static_cast<long long>(std::floor((elapsed + kTimeEpsilon) / duration));
    if (loops >= 0) return static_cast<int>(std::min<long long>(done, loops));
    return static_cast<int>(std::min<long long>(done, INT_MAX));
}

// At the very end this stays on the last loop instead of moving one past it. With duration 2 and 3
// loops, elapsed 6 gives 3 completed loops but index 2, and ProgressAt(6, 2) is then 1, the end of
// that loop.
int TweenCore::LoopIndexAt(double elapsed) const {
    if (IsZeroLength()) return std::max(0, zeroLoops - 1);
    if (loops >= 0 && elapsed >= Total() - kTimeEpsilon) return loops - 1;
    return CompletedLoops(elapsed);
}

float TweenCore::ProgressAt(double elapsed, int loop) const {
    if (IsZeroLength()) return 1.0f;
    return static_cast<float>(std::clamp((elapsed - loop * duration) / duration, 0.0, 1.0));
}

float TweenCore::EasedProgress(int loop, float t) const {
    // Mirrors time before the ease is applied, so the ease runs backwards too: in loop 1 a t of
    // 0.25 is evaluated at 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    if (curve) return curve->Evaluate(curve->startTime() + t * (curve->endTime() - curve->startTime()));
    return EvaluateEase(ease, t, amplitude, period);
}

void TweenCore::ResetState() {
    pos = 0;
    zeroLoops = 0;
    started = false;
    complete = false;
}

// Moves the tween to newPos, measured from the start of its delay, and does nothing once it is
// killed or complete. The mode decides who hears of it: All fires this tween's own callbacks,
// Nested leaves out its start, update and step callbacks but still runs OnComplete, and Silent
// fires none.
void TweenCore::SeekForward(double newPos, FireMode mode) {
    if (killed || complete) return;
    TweenCore& root = Root();
    // The root's epoch is watched because a nested tween is controlled through the sequence that
    // holds it. If a callback changes the root, the rest of this call must not touch the new
    // state.
    const uint32_t rootEpoch = root.epoch;
    const double oldPos = pos;
    pos = std::max(pos, newPos);
    if (pos + kTimeEpsilon < delay) return;
    const bool own = mode == FireMode::All;
    if (!started) {
        started = true;
        if (own) {
            Fire(onStart);
            if (Interrupted(root, rootEpoch)) return;
        }
    }
    int crossings = 0;
    bool finished = false;
    if (IsZeroLength()) {
        // All remaining loops of a finite zero-length tween run in one call. An endless one plays
        // a single loop per call and never finishes here, which avoids looping forever.
        const int count = loops < 0 ? 1 : loops - zeroLoops;
        const int first = zeroLoops;
        zeroLoops += count;
        pos = delay;
        if (count > 0) RenderZero(first, count, mode);
        crossings = count;
        finished = loops >= 0;
    } else {
        const double total = Total();
        const double oldElapsed = std::clamp(oldPos - delay, 0.0, total);
        double elapsed = std::max(0.0, pos - delay);
        // Snaps to the exact end, so the last value is written at progress 1 and the final loop
        // counts as completed.
        if (elapsed > total - kTimeEpsilon) {
            elapsed = total;
            pos = delay + total;
        }
        // One long step can end several loops: with duration 1 and at least 3 loops, going from
        // 0.5 to 2.2 gives 2 crossings, so OnStepComplete fires twice after a single OnUpdate.
        crossings = CompletedLoops(elapsed) - CompletedLoops(oldElapsed);
        finished = elapsed >= total;
        Render(oldElapsed, elapsed, mode);
    }
    if (Interrupted(root, rootEpoch)) return;
    if (own) {
        Fire(onUpdate);
        if (Interrupted(root, rootEpoch)) return;
        for (int i = 0; i < crossings; ++i) {
            Fire(onStepComplete);
            if (Interrupted(root, rootEpoch)) return;
        }
    }
    if (finished) Finish(mode);
}

void TweenCore::Finish(FireMode mode) {
    TweenCore& root = Root();
    const uint32_t rootEpoch = root.epoch;
    // Set before the callbacks run, so that calling Complete from OnComplete returns at once.
    complete = true;
    if (mode != FireMode::Silent) {
        Finished();
        if (Interrupted(root, rootEpoch)) return;
        Fire(onComplete);
        if (Interrupted(root, rootEpoch)) return;
    }
    // Nested tweens are kept after completion, because their sequence owns them and may reset and
    // replay them in a later loop.
    if (!parent && autoKill) manager->Kill(*this, true);
}

// The base versions of these three setters reject the option; a kind of tween that supports one
// has to override it.
void TweenCore::SetRelative(bool) {
    throw std::logic_error("Tween.SetRelative: only value tweens can be relative");
}

void TweenCore::SetSpeedBased(bool) {
    throw std::logic_error("Tween.SetSpeedBased: only value tweens can be speed-based");
}

void TweenCore::MakeFrom() {
    throw std::logic_error("Tween.From: only value tweens can play from a value");
}

void TweenCore::Kill(bool withComplete) {
    if (killed) return;
    if (withComplete) {
        Complete();
        // With auto-kill on, Complete has already killed the tween and run OnKill. The call below
        // handles a tween that keeps itself after completion.
        if (killed) return;
    }
    manager->Kill(*this, true);
}

void TweenCore::Complete() {
    if (killed || complete) return;
    if (TargetLost()) {
        manager->Kill(*this, false);
        return;
    }
    ++epoch;
    if (loops < 0) {
        endlessCompleted = true;
        // Gives an endless tween a finite loop count that ends with the current loop: with
        // duration 2 at elapsed 5, the index is 2, loops becomes 3 and the tween ends at 6.
        // endlessCompleted lets Restart and Goto bring back -1.
        loops = IsZeroLength() ? zeroLoops + 1 : LoopIndexAt(Elapsed()) + 1;
    }
    SeekForward(Span(), FireMode::Nested);
}

void TweenCore::ResetForReplay() {
    ++epoch;
    if (endlessCompleted) {
        loops = -1;
        endlessCompleted = false;
    }
    Reset();
}

void TweenCore::Restart(bool includeDelay, bool play) {
    if (killed) return;
    ResetForReplay();
    if (killed) return;
    pos = includeDelay ? 0.0 : delay;
    playing = play;
    playPending = play;
}

void TweenCore::Goto(double position, bool andPlay) {
    if (killed) return;
    if (!(position > 0.0)) position = 0.0;
    if (position >= Total() - kTimeEpsilon) {
        Complete();
        return;
    }
    ResetForReplay();
    if (killed) return;
    SeekForward(delay + position, FireMode::Silent);
    playing = andPlay;
    playPending = andPlay;
}

// ---- OffsetCore ----

OffsetCore::OffsetCore(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> offsets,
                       double length)
    : TweenCore(Kind::Offset, length), getter(std::move(get)), setter(std::move(set)), points(std::move(offsets)) {
    base = getter();
}

// Reads the start value when the sequence reaches this tween rather than at creation. If the
// getter throws, the whole sequence is killed without OnKill.
void OffsetCore::Capture() {
    if (!captureOnReach) return;
    captureOnReach = false;
    Vector3 value;
    if (!CallGuarded([&] { value = getter(); })) {
        manager->Kill(Root(), false);
        return;
    }
    base = value;
}

void OffsetCore::Write(int loop, float t) {
    if (killed) return;
    const float e = Mathf::Clamp01(EasedProgress(loop, t));
    const int segments = static_cast<int>(points.size()) - 1;
    const float x = e * static_cast<float>(segments);
    // Picks the segment, and needs at least two points. With 5 points, e = 0.6 gives x = 2.4, so
    // segment 2 at fraction 0.4; e = 1 gives x = 4, held to segment 3 at fraction 1 so that
    // points[i + 1] exists.
    const int i = std::min(static_cast<int>(x), segments - 1);
    const Vector3 value = base + Vector3::LerpUnclamped(points[i], points[i + 1], x - static_cast<float>(i));
    if (TargetLost() || !CallGuarded([&] { setter(value); })) manager->Kill(Root(), false);
}

// ---- SequenceCore ----

void SequenceCore::AddChild(double start, std::unique_ptr<TweenCore> core) {
    // Keeps children sorted by start, which AdvanceChildren relies on to stop early. upper_bound
    // places equal starts in the order they were added.
    auto at = std::upper_bound(children.begin(), children.end(), start,
                               [](double s, const Child& child) { return s < child.start; });
    children.insert(at, Child{start, std::move(core)});
}

void SequenceCore::AddCall(double time, Callback callback) {
    auto at =
        std::upper_bound(calls.begin(), calls.end(), time, [](double t, const Call& call) { return t < call.time; });
    calls.insert(at, Call{time, std::move(callback)});
}

// Moves everything by the same amount, so both lists stay sorted. The duration is not changed
// here.
void SequenceCore::Shift(double by) {
    for (auto& child : children) child.start += by;
    for (auto& call : calls) call.time += by;
    lastStart += by;
}

void SequenceCore::Reset() {
    ResetState();
    _renderedLoop = 0;
    ResetChildren();
}

double SequenceCore::Mapped(int loop, double local) const {
    return loopType == LoopType::Yoyo && loop % 2 == 1 ? duration - local : local;
}

void SequenceCore::BeginLoop(int loop) {
    if (loopType == LoopType::Yoyo && loop % 2 == 1) return;  // plays back from where it is
    // Incremental loops take this path as well, so they replay like Restart.
    ResetChildren();
}

void SequenceCore::Render(double, double elapsed, FireMode mode) {
    TweenCore& root = Root();
    const uint32_t rootEpoch = root.epoch;
    const int loop = LoopIndexAt(elapsed);
    while (_renderedLoop < loop) {
        if (!MoveTo(Mapped(_renderedLoop, duration), mode)) return;
        ++_renderedLoop;
        BeginLoop(_renderedLoop);
        if (Interrupted(root, rootEpoch)) return;
    }
    MoveTo(Mapped(loop, std::clamp(elapsed - loop * duration, 0.0, duration)), mode);
}

void SequenceCore::RenderZero(int first, int count, FireMode mode) {
    TweenCore& root = Root();
    const uint32_t rootEpoch = root.epoch;
    for (int i = 0; i < count; ++i) {
        // The very first loop is already in its start state, so only later ones need BeginLoop.
        if (first + i > 0) {
            BeginLoop(first + i);
            if (Interrupted(root, rootEpoch)) return;
        }
        if (!MoveTo(0.0, mode)) return;
    }
}

bool SequenceCore::MoveTo(double time, FireMode mode) {
    // Children cannot run backwards, so an earlier time is reached by resetting them and seeking
    // forward silently. The backwards half of a Yoyo loop does this on each step that moves back.
    if (time + kTimeEpsilon < _cursor) {
        if (!ResetChildren()) return false;
        return Forward(time, FireMode::Silent);
    }
    return Forward(time, mode);
}

bool SequenceCore::Forward(double time, FireMode mode) {
    TweenCore& root = Root();
    const uint32_t rootEpoch = root.epoch;
    // Stops at each callback's time on the way. For a callback at 1.0 and a move from 0.9 to 1.1,
    // the children go to 1.0, the callback runs, then the children go to 1.1. Silent moves pass
    // over callbacks without running them.
    while (_nextCall < calls.size() && calls[_nextCall].time <= time + kTimeEpsilon) {
        const Call& call = calls[_nextCall++];
        if (mode == FireMode::Silent) continue;
        if (!AdvanceChildren(call.time, mode)) return false;
        _cursor = std::max(_cursor, call.time);
        Fire(call.callback);
        if (Interrupted(root, rootEpoch)) return false;
    }
    if (!AdvanceChildren(time, mode)) return false;
    _cursor = std::max(_cursor, time);
    return true;
}

bool SequenceCore::AdvanceChildren(double time, FireMode mode) {
    TweenCore& root = Root();
    const uint32_t rootEpoch = root.epoch;
    // Nested applies only to the tween being completed; its children still fire all their
    // callbacks.
    const FireMode childMode = mode == FireMode::Silent ? FireMode::Silent : FireMode::All;
    for (auto& child : children) {
        const double local = time - child.start;
        if (local < -kTimeEpsilon) break;
        TweenCore& core = *child.core;
        if (core.complete) continue;
        if (!core.reached) {
            core.reached = true;
            // Children that start earlier have already been brought to this time, so a tween
            // following another on the same property reads the value the first one ended on.
            core.Capture();
            if (Interrupted(root, rootEpoch)) return false;
        }
        // A child whose span is already over is sent exactly to its end: start 1, span 2 and time
        // 5 give local 4, clamped to 2.
        core.SeekForward(std::clamp(local, 0.0, core.Span()), childMode);
        if (Interrupted(root, rootEpoch)) return false;
    }
    return true;
}

bool SequenceCore::ResetChildren() {
    TweenCore& root = Root();
    // Runs latest first, so when several children write one property, the start value of the
    // earliest is the one that remains. Children not yet reached have nothing to undo.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!it->core->reached) continue;
        it->core->Reset();
        if (root.killed) return false;
    }
    // Lies before time 0, so the next move counts as forward and callbacks at 0 run again.
    _cursor = -1;
    _nextCall = 0;
    return true;
}

// ---- TweenManager ----

TweenManager::TweenManager(Engine& engine) : _engine(&engine) {
    _hook = engine.AddFrameHook(FrameSlot::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    _engine->RemoveFrameHook(_hook);
}

TweenManager* TweenManager::Current() {
    return FindCurrentService<TweenManager>();
}

TweenManager& TweenManager::Get() {
    TweenManager* manager = Engine::Instance().Service<TweenManager>();
    if (!manager) throw std::logic_error("Tweens: the engine has shut down");
    return *manager;
}

void TweenManager::Register(std::unique_ptr<TweenCore> core) {
    core->manager = this;
    core->serial = ++g_serial;
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[slot] = {core->serial, core.get()};
    core->slot = slot;
    _cores.push_back(std::move(core));
}

void TweenManager::Update() {
    const size_t count = _cores.size();  // tweens created during the update wait for the next frame
    const double deltas[2] = {Time::deltaTime(), Time::unscaledDeltaTime()};
    for (int pass = 0; pass < 2; ++pass) {
        // Uses an index because a callback may add tweens and reallocate _cores. An entry can also
        // be null, when a callback moved its tween into a sequence.
        for (size_t i = 0; i < count; ++i) {
            TweenCore* core = _cores[i].get();
            if (core && core->unscaled == (pass == 1)) Step(*core, deltas[pass]);
        }
    }
    Compact();
}

void TweenManager::Step(TweenCore& core, double delta) {
    if (core.killed || core.complete || !core.playing) return;
    if (core.TargetLost()) {
        Kill(core, false);
        return;
    }
    const uint32_t epoch = core.epoch;
    if (core.playPending) {
        core.playPending = false;
        Fire(core.onPlay);
        // OnPlay may have killed, restarted or paused the tween, in which case this frame's delta
        // must not be applied.
        if (core.killed || core.epoch != epoch || !core.playing) return;
    }
    core.SeekForward(core.pos + delta, FireMode::All);
}

namespace {
void MarkKilled(TweenCore& core) {
    core.killed = true;
    ++core.epoch;
    if (core.kind == TweenCore::Kind::Sequence)
        for (auto& child : static_cast<SequenceCore&>(core).children) MarkKilled(*child.core);
}
}  // namespace

void TweenManager::Kill(TweenCore& core, bool runOnKill) {
    if (core.killed) return;
    // Marked before OnKill fires, so a Kill from within that callback does nothing. Children are
    // marked as well, but their own OnKill callbacks do not run.
    MarkKilled(core);
    _dirty = true;
    if (runOnKill) Fire(core.onKill);
}

int TweenManager::KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    // Collected first, because the callbacks run by Kill may add to _cores. The raw pointers stay
    // valid, since killed cores are freed only in Compact.
    std::vector<TweenCore*> matches;
    for (auto& core : _cores)
        if (core && !core->killed && match(*core)) matches.push_back(core.get());
    int killed = 0;
    for (TweenCore* core : matches) {
        if (core->killed || core->parent) continue;  // a completion got there first
        core->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::Adopt(SequenceCore& sequence, TweenCore& child, double start) {
    std::unique_ptr<TweenCore> owned;
    // Searches from the back, where newly created tweens are. Moving the pointer out leaves a null
    // entry for Compact to remove; the child keeps its slot and serial, so existing handles still
    // name it.
    for (size_t i = _cores.size(); i-- > 0;)
        if (_cores[i].get() == &child) {
            owned = std::move(_cores[i]);
            break;
        }
    if (!owned) throw std::logic_error("Sequence: the tween is not a top-level tween of this engine");
    _dirty = true;
    child.parent = &sequence;
    child.PrepareForNesting();
    sequence.AddChild(start, std::move(owned));
}

// Frees the slots of the whole tree. A later tween may take a slot again, but with a new serial,
// so old handles do not match it.
void TweenManager::Release(TweenCore& core) {
    _slots[core.slot] = {};
    _freeSlots.push_back(core.slot);
    if (core.kind == TweenCore::Kind::Sequence)
        for (auto& child : static_cast<SequenceCore&>(core).children) Release(*child.core);
}

void TweenManager::Compact() {
    if (!_dirty) return;
    _dirty = false;
    std::erase_if(_cores, [this](const std::unique_ptr<TweenCore>& core) {
        if (!core) return true;
        if (!core->killed) return false;
        Release(*core);
        return true;
    });
}

}  // namespace platform::detail
