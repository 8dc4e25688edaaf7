/*
 * Stores each transform's local position, rotation and scale and derives the world values from the
 * parent chain. Setters write local values and mark the whole subtree dirty; the world matrix is
 * rebuilt when next read. World setters convert into the parent's space and go through the local
 * ones. Reparenting also moves the object between child and root lists, and can switch it on or
 * off with its new parent. Two global counters record changes to transforms and to the hierarchy.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform {
namespace {
// Incremented before use, so the first stamp given out is 1.
uint64_t g_transformSerial = 0;
uint64_t g_hierarchySerial = 1;

// A parent scaled to zero on an axis has no usable inverse there, so the result is 0 rather than
// infinity or NaN.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

uint64_t Transform::hierarchySerial() {
    return g_hierarchySerial;
}

// Called on a change of parent, of sibling order or of an object's active state, so an unchanged
// serial means all three are as before.
void Transform::HierarchyChanged() {
    ++g_hierarchySerial;
}

// Over the subtree with a stack of its own (any depth), kept between calls so that a steady frame
// allocates nothing.
void Transform::Invalidate() {
    _dirty = true;
    _writeSerial = ++g_transformSerial;
    if (_children.empty()) return;
    thread_local std::vector<Transform*> stack;
    // Reversed, so that the first child is on top. The buffer is shared by all calls on this
    // thread, which works because the loop calls nothing that could enter Invalidate again.
    stack.assign(_children.rbegin(), _children.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->_dirty = true;
        // Descendants that are already dirty are still visited, because their write serial has to
        // advance as well. From serial 7, a parent with children A and B gets 8, A gets 9 and B
        // gets 10.
        t->_writeSerial = ++g_transformSerial;
        for (auto child = t->_children.rbegin(); child != t->_children.rend(); ++child) stack.push_back(*child);
    }
}

void Transform::SetLocalPosition(const Vector3& value) {
    _localPosition = value;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Normalized so that rounding from repeated products, as in Rotate, does not build up.
    _localRotation = value.normalized();
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& value) {
    _localScale = value;
    Invalidate();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    // A clean transform has clean ancestors: reading it cleans the chain above, and dirtying an
    // ancestor dirties everything beneath. This flag alone therefore tells whether the cached
    // matrix holds.
    if (_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Vector3 Transform::position() const {
    // For a root, local and world position are the same, so no matrix is built.
    return _parent ? localToWorldMatrix().GetPosition() : _localPosition;
}

Quaternion Transform::rotation() const {
    // Multiplied up the chain on each call and not cached; scale plays no part in it.
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

Vector3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    // A product per axis that ignores rotation: a parent of (2, 1, 1) and a child of (3, 1, 1)
    // give (6, 1, 1).
    return Vector3::Scale(_parent->lossyScale(), _localScale);
}

void Transform::SetPosition(const Vector3& value) {
    // With an unrotated parent at x = 10 scaled by 2, a world x of 14 is stored as local 2, since
    // 10 + 2 * 2 = 14.
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent times local, so the parent's inverse has to be applied from the
    // left.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // The inverse is worked out anew on each call; only the forward matrix is cached.
    return localToWorldMatrix().inverse().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    // Uses rotation alone, so the length is kept. InverseTransformVector below undoes the scale as
    // well.
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return localToWorldMatrix().inverse().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes, on the left about the
        // world's.
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 p = position();
    // The offset from the pivot is turned and added back: half a turn about y around the origin
    // takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (p - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // The limit is on the squared length: a target closer than 1e-6 units gives no usable
    // direction, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform child index " + std::to_string(index) + " is out of bounds (" +
                                std::to_string(childCount()) + " children)");
    return *_children[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk begins at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

// Follows names separated by slashes, one level of children at a time. For "Arm/Hand" the first
// round takes "Arm" and leaves "Hand". An empty path gives this transform, and a missing name
// gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->ownerOrNull()->name() == part) {
                // The first child of that name is final: if two are called "Arm" and only the
                // second has a "Hand", "Arm/Hand" finds nothing.
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::RemoveChild(Transform& child) {
    auto it = std::find(_children.rbegin(), _children.rend(), &child);
    // Erasing keeps the order of the other children, and a transform that is not in the list
    // changes nothing.
    if (it != _children.rend()) _children.erase(std::next(it).base());
}

void Transform::ChangeParent(Transform* parent) {
    HierarchyChanged();
    SceneObject* self = ownerOrNull();
    // Read before unlinking, because scene() climbs to the root and would lose its way once the
    // links are cut.
    Scene* scene = self->scene();
    if (_parent) {
        _parent->RemoveChild(*this);
    } else if (self->_scene) {
        self->_scene->RemoveRoot(*self);
        // Only roots hold a scene; the object now follows its new root.
        self->_scene = nullptr;
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        // A detached child stays in the scene of its former root, so one taken from a persistent
        // hierarchy remains persistent.
        self->_scene = scene ? scene : &SceneManager::GetActiveScene();
        self->_scene->_roots.push_back(self);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    ThrowIfDestroyed();
    // Setting the same parent again also leaves the sibling order alone.
    if (parent == _parent) return;
    // Only an object with children can have a descendant: a fresh object (as when a file loads) is
    // parented without a walk up the new parent's chain.
    if (parent && (parent == this || (!_children.empty() && parent->IsChildOf(*this)))) {
        Log::Error("Cannot make '" + objectName() + "' a child of itself or of one of its descendants.");
        return;
    }
    if (parent) parent->ThrowIfDestroyed();
    // The world values must be taken under the old parent; after ChangeParent these calls would
    // answer for the new one.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    ChangeParent(parent);
    if (worldPositionStays) {
        if (parent) {
            Vector3 ps = parent->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3. The fields are written
            // directly, so that the single Invalidate below covers all three.
            _localScale =
                Vector3(SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z));
            _localRotation = (Quaternion::Inverse(parent->rotation()) * worldRotation).normalized();
            _localPosition = parent->InverseTransformPoint(worldPosition);
        } else {
            _localScale = worldScale;
            _localRotation = worldRotation;
            _localPosition = worldPosition;
        }
    }
    // Needed even when the local values are kept, since the new parent changes the world matrix of
    // the whole subtree.
    Invalidate();

    SceneObject* self = ownerOrNull();
    bool parentActive = parent ? parent->ownerOrNull()->activeInHierarchy() : true;
    // Read before the refresh overwrites it. A descendant can flip only if this object does, and
    // in the same direction, so this one value settles which call fits the whole batch.
    bool wasActive = self->activeInHierarchy();
    std::vector<SceneObject*> changed;
    self->RefreshActiveInHierarchy(parentActive, changed);
    if (!changed.empty()) {
        if (!wasActive) {
            Engine::Instance().Activated(changed);
        } else {
            Engine::Instance().Deactivated(changed);
        }
    }
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    SceneObject* self = ownerOrNull();
    if (!self || !self->_scene) return 0;
    auto& roots = self->_scene->_roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), self) - roots.begin());
}

template <class T>
static void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts positions after the item is taken out. Moving A to 2 in A, B, C, D leaves
    // B, C, D and gives B, C, A, D; an index of 99 is cut to 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
    ThrowIfDestroyed();
    HierarchyChanged();
    if (_parent) {
        MoveWithin(_parent->_children, this, index);
    } else if (SceneObject* self = ownerOrNull(); self && self->_scene) {
        MoveWithin(self->_scene->_roots, self, index);
    }
}

void Transform::SetAsLastSibling() {
    // Far beyond a real child count, so MoveWithin clamps it to the end.
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    // A copy, because each SetParent removes the child from _children during the loop. The
    // children keep their world placement and join the scene's roots in their present order.
    auto children = _children;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

}  // namespace platform
