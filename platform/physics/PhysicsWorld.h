#pragma once
// PhysicsWorld: the engine's Bullet world, private to the physics module (its header is not for
// other modules). One exists per engine, in its service slots: made on first use, destroyed when
// the engine shuts down, after every object is gone.
//
// Every taking-part collider is its own collision object, used for queries, trigger contacts and
// character sweeps. A Rigidbody adds one more object, a rigid body whose compound shape copies its
// solid colliders; only bodies are simulated, and bodies collide with bodies and with solid
// colliders that belong to no body. Pairs are decided by one rule (ShouldPair) both in the
// broad phase and before the narrow phase, so a changed collision matrix acts at the next step.
// Collision objects carry a kind tag in their user index and their entry in the user pointer.
//
// Placement is pulled, not pushed: SyncTransforms compares each transform's writeSerial with the
// one last read, and runs before each step, query and character move.
//
// The implementation is split by job: PhysicsWorld.cpp (lifetime, pairing, the step),
// PhysicsWorldColliders.cpp (the collider registry and placement), PhysicsWorldShapes.cpp (shape
// building), PhysicsWorldBodies.cpp (body compounds), PhysicsWorldTriggers.cpp (trigger pairing and
// reports), PhysicsWorldQueries.cpp (rays and overlaps), PhysicsWorldCharacters.cpp (character sweeps).
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class Engine;
class CharacterController;

namespace detail {

enum EntryKind : int { kColliderEntry = 1, kBodyEntry = 2, kProbeEntry = 3 };

struct BodyEntry;

// A built shape with the mesh data it points into; shared so that a body's compound keeps the
// shapes it was made of alive until it is rebuilt.
struct ShapeHolder {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<float> vertices;
    std::vector<int> indices;
};

struct ColliderEntry {
    Collider* collider = nullptr;  // null once removed (kept until a report in progress ends)
    const Transform* transform = nullptr;
    uint64_t order = 0;  // the collider's creation order
    std::unique_ptr<btCollisionObject> object;
    std::shared_ptr<ShapeHolder> shape;
    BodyEntry* body = nullptr;  // the Rigidbody this collider belongs to
    uint64_t serial = 0;        // transform writeSerial last read
    uint64_t shapeVersion = 0;  // collider shape version the shape was built from
    Vector3 scale{1, 1, 1};
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 center;
    Vector3 halfExtents;  // box, for containment
    float radius = 0;     // sphere, capsule
    float halfSegment = 0;
    int axis = 1;
    float volume = 0;
    int layer = 0;
    bool trigger = false;
    bool concave = false;
    bool upright = false;
    bool valid = false;     // has a usable shape
    bool added = false;     // in the Bullet world
    bool reported = false;  // its invalid shape was logged for this version
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<std::shared_ptr<ShapeHolder>> held;      // the shapes the compound points to
    btTransform principal = btTransform::getIdentity();  // body frame in the object's frame
    btVector3 inertiaPerMass{1, 1, 1};
    std::vector<ColliderEntry*> colliders;
    uint64_t serial = 0;
    int layer = 0;
    bool kinematic = false;
    bool solid = false;  // has at least one solid shape
    bool dirty = true;   // the compound must be rebuilt
    bool concaveReported = false;
    std::optional<Vector3> movePosition;
};

}  // namespace detail

class PhysicsWorld {
public:
    // The running engine's world, made on first use; raises std::logic_error without a running
    // engine or once it has begun shutting down.
    static PhysicsWorld& Current();
    // The running engine's world if it has one.
    static PhysicsWorld* TryCurrent();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void TriggerFlagChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodySettingsChanged(Rigidbody& body);
    btRigidBody* RigidOf(const Rigidbody& body) const;

    void SyncTransforms();
    void SyncCollider(detail::ColliderEntry& entry);
    void Step();
    void ReportTriggers();

    // One collider a ray met: how far along it, and the surface normal there.
    struct RayHit {
        detail::ColliderEntry* entry;
        float distance;
        btVector3 normal;
    };
    // Bullet's raw hits of one ray test, as fractions of the ray.
    struct RayFraction {
        detail::ColliderEntry* entry;
        btScalar fraction;
        btVector3 normal;
    };

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned mask, bool triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, unsigned mask,
                                       bool triggers);
    std::vector<Ref<Collider>> OverlapSphere(Vector3 position, float radius, unsigned mask, bool triggers);
    Bounds BoundsOf(detail::ColliderEntry& entry);

    // Character moves: the controller's capsule swept from one centre to another against its
    // obstacles; hits whose surface does not face the motion are passed through.
    struct SweepHit {
        bool hit = false;
        float distance = 0;
        Vector3 normal;
        Vector3 point;
    };
    SweepHit SweepCharacter(detail::ColliderEntry& self, Vector3 from, Vector3 to);
    // The normal of the first obstacle surface a ray from `from` meets going down within `length`.
    std::optional<Vector3> CharacterGroundBelow(detail::ColliderEntry& self, Vector3 from, float length);
    // The push that takes the capsule at `center` out of its obstacles (zero when clear).
    Vector3 CharacterPenetration(detail::ColliderEntry& self, Vector3 center);
    void PlaceCharacter(detail::ColliderEntry& self, Vector3 center);
    Vector3 CenterOf(const detail::ColliderEntry& entry) const;

    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
    bool CharacterBlockedBy(const detail::ColliderEntry& self, const detail::ColliderEntry& other) const;
    bool Contains(const detail::ColliderEntry& entry, Vector3 point) const;

private:
    void BuildShape(detail::ColliderEntry& entry);
    void PlaceEntry(detail::ColliderEntry& entry);
    void AddToWorld(detail::ColliderEntry& entry);
    void RemoveFromWorld(detail::ColliderEntry& entry);
    void Refresh(btCollisionObject* object);
    detail::BodyEntry* FindBodyFor(const Collider& collider) const;
    void AttachToBody(detail::ColliderEntry& entry, detail::BodyEntry* body);
    void RebuildBody(detail::BodyEntry& body);
    void ApplyBodySettings(detail::BodyEntry& body);
    btTransform ObjectPose(const Transform& transform) const;
    void WriteBackBodies();
    void CollectOverlaps();
    void Purge(detail::ColliderEntry* entry);
    void FreeRemoved();
    float Reach(Vector3 origin) const;
    // The colliders the ray meets within `length` (d normalised), nearest first; only the nearest
    // unless `all`. Appends to `out`.
    void RayHits(Vector3 origin, Vector3 d, float length, unsigned mask, bool triggers, bool all,
                 std::vector<RayHit>& out);

    Engine& _engine;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    std::vector<std::unique_ptr<detail::ColliderEntry>> _colliders;  // in the order they entered
    std::vector<std::unique_ptr<detail::BodyEntry>> _bodies;
    std::vector<std::unique_ptr<detail::ColliderEntry>> _removed;  // freed after the current report
    uint64_t _bodiesVersion = 1;
    uint64_t _attachedVersion = 0;  // _bodiesVersion the collider attachments were resolved at
    // Reused by the ray queries, so a steady frame's ray casts allocate nothing.
    std::vector<RayHit> _rayHits;
    std::vector<RayFraction> _rayMain, _rayLead;
    std::array<bool, 32 * 32> _matrix{};
    bool _matrixChanged = false;
    Vector3 _gravity;

    struct Pair {
        detail::ColliderEntry* a;  // created earlier
        detail::ColliderEntry* b;
        bool operator==(const Pair&) const = default;
        // By the creation order of a, then of b: the order reports follow.
        bool operator<(const Pair& other) const {
            return a->order != other.a->order ? a->order < other.a->order : b->order < other.b->order;
        }
    };
    std::vector<Pair> _overlaps;  // reported so far, sorted
    std::vector<Pair> _current;   // found by the last step, sorted
    bool _stepped = false;        // _current is fresh and not yet reported
    struct ReportLists {
        std::vector<Pair> enters, stays, exits;
        Collider::DeliveryScratch scratch;
    };
    ReportLists _reportLists;
    int _reporting = 0;
    std::vector<int> _hooks;
};

}  // namespace platform
