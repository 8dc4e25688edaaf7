#pragma once
// Transform: the placement of a scene object and its place in the hierarchy. Every scene object
// has exactly one, created with it and destroyed with it. Local values are stored; world values
// are derived through the parent chain and cached until something in the chain changes.
// Children keep their sibling order. `writeSerial()` changes whenever the world placement of
// this transform changes (its own write or an ancestor's), so services such as physics and
// navigation can tell that code moved an object from outside. `hierarchySerial()` changes whenever
// any object anywhere changes its parent, its sibling place or its activity in the hierarchy, so
// caches built over a hierarchy (the UI's) can tell that they are stale.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    void SetLocalEulerAngles(const Vector3& value) { SetLocalRotation(Quaternion::Euler(value)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetEulerAngles(const Vector3& value) { SetRotation(Quaternion::Euler(value)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Hierarchy. SetParent keeps the world placement by default; a null parent makes a root.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    // Raises std::out_of_range for an index outside 0..childCount()-1.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Finds a descendant by a '/'-separated path of names, or null.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    uint64_t writeSerial() const { return _writeSerial; }
    static uint64_t hierarchySerial();

private:
    friend class SceneObject;
    friend class Engine;
    // Searches from the back: children leave mostly in reverse order of creation (teardown).
    void RemoveChild(Transform& child);
    void Invalidate();
    void ChangeParent(Transform* parent);
    static void HierarchyChanged();

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = Quaternion::identity();
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _localToWorld = Matrix4x4::identity();
    mutable bool _dirty = true;
    uint64_t _writeSerial = 0;
};

}  // namespace platform
