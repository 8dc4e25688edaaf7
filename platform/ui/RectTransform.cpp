/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle, and keeps the owner's
 * Transform local x and y in step with it. Setters first call Sync, which takes in a position
 * written directly to the Transform, then change their fields and place again; without that first
 * step the outside move would be overwritten. A size, anchor or pivot change goes on through the
 * child rectangles, while a plain move stops at this one. Parent lookups, rectangles and hit-test
 * matrices are cached and checked against shared counters or the Transform's write serial.
 */
#include "platform/ui/RectTransform.h"

#include <unordered_map>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiRuntime.h"

namespace platform::ui {

namespace {

// Compares by value: 0 equals -0, and a NaN never equals itself.
bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

namespace detail {
// Rises when a RectTransform is constructed or destroyed, which makes cached parent lookups and
// rectangles stale. It starts at 1 while the caches start at 0, so a first lookup always misses.
uint64_t& RectGeneration() {
    static uint64_t generation = 1;
    return generation;
}
uint64_t& SizeGeneration() {
    static uint64_t generation = 1;
    return generation;
}
uint64_t& LayoutSerial() {
    static uint64_t serial = 1;
    return serial;
}
// A null rect raises the serial without marking a particular rectangle.
void LayoutChanged(RectTransform* rect) {
    ++LayoutSerial();
    if (rect) rect->passState().layoutDirty = true;
}
bool& LayoutDirty(RectTransform& rect) {
    return rect.passState().layoutDirty;
}
}  // namespace detail

namespace {

// Objects' rectangles as found; an entry is checked (alive, same owner) before use.
std::unordered_map<const SceneObject*, RectTransform*>& Found() {
    static std::unordered_map<const SceneObject*, RectTransform*> found;
    return found;
}

}  // namespace

RectTransform::RectTransform() {
    ++detail::RectGeneration();
    detail::Live<RectTransform>::Add(this);
}

RectTransform::~RectTransform() {
    ++detail::RectGeneration();
    detail::Live<RectTransform>::Remove(this);
    if (_foundAs) {
        auto& found = Found();
        // The key may since have been given to another RectTransform, so the entry goes only if it
        // still points here.
        if (auto it = found.find(_foundAs); it != found.end() && it->second == this) found.erase(it);
    }
}

void RectTransform::OnDestroy() {
    ++detail::RectGeneration();
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    if (!object.IsAlive()) return nullptr;
    auto& found = Found();
    if (auto it = found.find(&object); it != found.end()) {
        if (it->second->IsAlive() && it->second->ownerOrNull() == &object) return it->second;
        found.erase(it);
    }
    // Only hits are stored; an object without a RectTransform is searched again on each call.
    RectTransform* r = detail::FindFinal<RectTransform>(object);
    if (r) {
        found[&object] = r;
        r->_foundAs = &object;
    }
    return r;
}

RectTransform* RectTransform::Of(const Transform& transform) {
    SceneObject* owner = transform.ownerOrNull();
    return owner ? Of(*owner) : nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
    SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return nullptr;
    Transform* parent = owner->transform().parent();
    // A null result is cached too. It is looked up again once a new RectTransform raises the
    // generation.
    if (parent != _cachedParent || _cachedGeneration != detail::RectGeneration() ||
        (_cachedParentRect && !_cachedParentRect->IsAlive())) {
        _cachedParent = parent;
        _cachedParentRect = parent ? Of(*parent) : nullptr;
        _cachedGeneration = detail::RectGeneration();
    }
    return _cachedParentRect;
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* parent = parentRectTransform();
    return parent ? parent->rect().size() : Vector2::zero();
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRectTransform();
    if (!parent) return Vector2::zero();
    Rect r = parent->rect();
    // The pivot picks the point between the anchors. On x, with parent min -100, size 200, anchors
    // 0 to 0.5 and pivot 0.5, anchor is 0.25 and the reference is -100 + 50 = -50.
    Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return r.min() + Vector2::Scale(r.size(), anchor);
}

void RectTransform::Sync() const {
    SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return;
    Vector3 local = owner->transform().localPosition();
    // A local position that differs from the last one written here came from outside and wins over
    // the anchored position. Before the first placement the fields win instead. A parent resize
    // leaves the local position equal to _written, so the anchored position is kept and Place
    // moves the object.
    if (_placed && !SameBits(local, _written)) {
        Vector2 reference = AnchorReference();
        _anchoredPosition = Vector2(local.x, local.y) - reference;
        detail::LayoutChanged(const_cast<RectTransform*>(this));
    }
    _placed = true;
    Place();
}

void RectTransform::Place() const {
    SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return;
    Transform& t = owner->transform();
    Vector3 local = t.localPosition();
    Vector2 reference = AnchorReference();
    Vector3 want(reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, local.z);
    if (!SameBits(want, local)) t.SetLocalPosition(want);
    // Recorded even when nothing was written, because Sync recognises outside moves by comparing
    // with it.
    _written = want;
}

void RectTransform::SyncSubtree() {
    // Parent before children, whose anchor references read this rectangle. The descent stops at a
    // child without a RectTransform.
    Sync();
    SceneObject* owner = ownerOrNull();
    if (!owner || !owner->IsAlive()) return;
    for (Transform* child : owner->transform().children())
        if (RectTransform* r = Of(*child)) r->SyncSubtree();
}

void RectTransform::Changed() {
    // Sizes are marked changed before the subtree syncs, since the children would otherwise be
    // placed from cached rectangles.
    detail::SizeChanged();
    detail::LayoutChanged(this);
    SyncSubtree();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Sync();
    _anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Sync();
    _anchorMax = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Sync();
    _anchoredPosition = value;
    detail::LayoutChanged(this);
    // Children need no new placement: their references depend on this rectangle's size and pivot,
    // not on where it sits.
    Place();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Sync();
    _sizeDelta = value;
    Changed();
}

void RectTransform::SetPivot(Vector2 value) {
    Sync();
    _pivot = value;
    Changed();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Sync();
    Vector2 offset = value - offsetMin();
    _sizeDelta -= offset;
    // Shifting by the pivot's remainder holds the opposite edge still. With size 100, pivot 0.5
    // and position 0, moving offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax
    // stays 50.
    _anchoredPosition += Vector2::Scale(offset, Vector2::one() - _pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Sync();
    Vector2 offset = value - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Changed();
}

Rect RectTransform::rect() const {
    SceneObject* owner = ownerOrNull();
    // The ownerless value differs from the initial _rectSerial, so the first call still computes.
    const uint64_t serial = owner ? owner->transform().writeSerial() : UINT64_MAX - 1;
    if (_rectSizeGeneration == detail::SizeGeneration() && _rectGeneration == detail::RectGeneration() &&
        _rectSerial == serial)
        return _rect;
    // Reads the parent's rect(), and so on up the chain. Parent 200, anchors 0 to 1 and delta -20
    // give 180; with pivot 0.5 the rectangle starts at -90.
    Vector2 size = Vector2::Scale(ParentSize(), _anchorMax - _anchorMin) + _sizeDelta;
    _rect = Rect(-Vector2::Scale(_pivot, size), size);
    _rectSizeGeneration = detail::SizeGeneration();
    _rectGeneration = detail::RectGeneration();
    _rectSerial = serial;
    return _rect;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Placement must precede reading the matrix, which depends on the local position.
    Sync();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& m = transform().localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parent = ParentSize();
    Vector2 delta = _sizeDelta;
    // Removes the part the anchors already supply: parent 200, anchors 0.25 to 0.75 and size 150
    // give a delta of 50.
    delta[i] = size - parent[i] * (_anchorMax[i] - _anchorMin[i]);
    _sizeDelta = delta;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // Measures from the edge to the pivot. Inset 10, size 40 and pivot 0.5 give 30 from the left
    // or bottom, -30 from the right or top.
    _anchoredPosition[axis] = end ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    Changed();
}

void RectTransform::VisitFields(RectTransform& r, FieldVisitor& v) {
    v("anchorMin", r._anchorMin);
    v("anchorMax", r._anchorMax);
    v("anchoredPosition", r._anchoredPosition);
    v("sizeDelta", r._sizeDelta);
    v("pivot", r._pivot);
    // Marked after every visit, whether or not the visitor changed a field.
    detail::SizeChanged();
    detail::LayoutChanged(&r);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& local) {
    const Transform& t = rect.transform();
    if (rect._placementSerial != t.writeSerial()) {
        rect._origin = t.position();
        rect._normal = t.rotation() * Vector3::forward();
        rect._worldToLocal = t.localToWorldMatrix().inverse();
        rect._placementSerial = t.writeSerial();
    }
    const Vector3 origin = rect._origin, normal = rect._normal;
    // A ray from the viewer straight into the screen (+z) meets the rectangle's plane.
    float facing = normal.z;
    // Dividing by a near-zero facing would blow up the depth; local is left untouched on this
    // return.
    if (Mathf::Abs(facing) < 1e-6f) return false;
    // Solves the plane equation for z. Origin 0, normal (0.6, 0, 0.8) and screen x 4 give -3.
    float depth = origin.z + (normal.x * (origin.x - screenPoint.x) + normal.y * (origin.y - screenPoint.y)) / facing;
    Vector3 p = rect._worldToLocal.MultiplyPoint3x4(Vector3(screenPoint.x, screenPoint.y, depth));
    local = Vector2(p.x, p.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    rect.anchoredPosition();  // brings the placement up to date
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    return rect.rect().Contains(local);
}

}  // namespace platform::ui
