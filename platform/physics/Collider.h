#pragma once
// Collider: the shape through which a scene object takes part in physics: ray casts, overlap
// queries, trigger contacts and, below a Rigidbody, the body's shape. BoxCollider,
// SphereCollider, CapsuleCollider, MeshCollider and CharacterController describe the shapes.
//
// A collider takes part while it is enabled and its object is active in the hierarchy; it enters
// and leaves the physics world inside the enable or disable, so the next query already sees the
// change. It stands at the object's world position and rotation, with the lossy scale applied to
// the shape (absolute values; a sphere takes the largest axis), read again whenever the
// transform's writeSerial() has moved on: when the world steps, before every query and before
// every character move. Its layer is the object's; two colliders meet when
// LayerMask::LayersCollide says so. Colliders of the same Rigidbody never meet each other, nor do
// two non-convex mesh colliders.
//
// A collider whose shape values are unusable (negative or non-finite sizes, broken meshes) logs
// one error naming its object and stays out of the world until they are fixed. The setters refuse
// such values; they can only arrive through a field table (a loaded file).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class Rigidbody;
class FieldVisitor;
namespace detail {
struct ColliderEntry;
}

enum class TriggerPhase { Enter, Stay, Exit };

// What a collider's shape is, in the collider's local space before scale. Filled by each
// collider type for the physics world and the navigation baker.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size;                                    // box
    float radius = 0;                                // sphere, capsule
    float height = 0;                                // capsule, end to end
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* indices = nullptr;       // mesh, three per triangle
    bool convex = false;                             // mesh: the convex hull of the vertices
    bool upright = false;                            // the shape ignores the object's rotation (character mover)
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    virtual void SetIsTrigger(bool value);

    // The world-space box around the shape as the world holds it; empty (zero) while the
    // collider does not take part.
    Bounds bounds() const;
    // The Rigidbody whose shape this collider is part of: the nearest active and enabled one on
    // this object or above it; null when there is none.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is in the physics world.
    bool inWorld() const { return _entry != nullptr; }

    // Listeners for this collider's trigger contacts; `other` is the collider it overlaps.
    // Removing a listener (also from inside a report) stops it at once.
    //
    // Any two colliders that meet, at least one of them a trigger, with or without bodies, overlap
    // when their exact shapes do (shapes that only touch, to within 0.1 mm, do not). Once per
    // physics step, in the PhysicsTriggers slot: Enter when an overlap starts, Stay on every step of
    // it (the first included, after its Enter), Exit on the first step it is over. A step reports
    // every Enter, then every Stay, then every Exit, pairs ordered by the creation order of their
    // colliders; each report goes first to the side of the collider created earlier. A side is
    // OnTriggerX(other) on every active and enabled behaviour of the collider's object (component
    // order), then the collider's own listeners (in the order they were added), every call behind
    // CallGuarded.
    //
    // A collider that stops taking part (disabled, its object deactivated, destroyed) ends its
    // overlaps without Exit, on both sides, and reports still due in the same step for it are
    // skipped; enabled again while it still overlaps, it reports a new Enter. Toggling isTrigger,
    // or a layer change after which two colliders no longer meet, ends overlaps with an Exit.
    int AddTriggerListener(TriggerPhase phase, std::function<void(Collider& other)> listener);
    void RemoveTriggerListener(int id);

    virtual ColliderShape shape() const = 0;
    // The shape's surface as world-space triangles (spheres and capsules tessellated), three
    // indices per triangle into the vertices appended; used by the navigation baker.
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;
    // Process-wide creation order, the order trigger reports follow.
    uint64_t creationOrder() const { return _creationOrder; }

    void VisitFields(FieldVisitor& visitor);

protected:
    Collider();
    // Tells the world that shape() now reads differently.
    void ShapeChanged();
    // The world's record of this collider while it takes part, else null.
    detail::ColliderEntry* entry() const { return _entry; }
    // For a loaded flag that a subclass cannot accept (before the collider takes part).
    void ClearTriggerFlag() { _isTrigger = false; }

    void OnEnable() final;
    void OnDisable() final;
    // A destroyed collider reports nothing more: its listeners go with it (one that refers back to
    // the collider's object would keep it for ever).
    void OnDestroy() final;
    // Called after the collider has entered the world.
    virtual void Entered() {}

private:
    friend class PhysicsWorld;
    struct Listener {
        int id;
        TriggerPhase phase;
        std::function<void(Collider&)> fn;
        bool removed = false;
    };
    // The snapshots a report takes of a collider's components and listeners before it calls them
    // (a callback may add or remove either); lists kept by the world, used as stacks.
    struct DeliveryScratch {
        std::vector<Ref<Component>> components;
        std::vector<std::shared_ptr<Listener>> listeners;
    };
    void Deliver(TriggerPhase phase, Collider& other, DeliveryScratch& scratch);

    bool _isTrigger = false;
    uint64_t _shapeVersion = 1;
    uint64_t _creationOrder;
    int _nextListenerId = 1;
    std::vector<std::shared_ptr<Listener>> _listeners;  // shared: a report holds them while it runs
    detail::ColliderEntry* _entry = nullptr;
};

}  // namespace platform
