#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::ShapeHolder;

namespace {

constexpr float kBoxMargin = 0.01f;
constexpr float kHullMargin = 0.01f;
// Contacts shallower than this count as touching, not overlapping (float noise of exact contact).
constexpr float kOverlapTolerance = 1e-4f;
// A point this close to a solid's surface counts as inside it.
constexpr float kSurfaceTolerance = 1e-5f;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

ColliderEntry* ColliderOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != detail::kColliderEntry) return nullptr;
    return static_cast<ColliderEntry*>(object->getUserPointer());
}
BodyEntry* BodyOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != detail::kBodyEntry) return nullptr;
    return static_cast<BodyEntry*>(object->getUserPointer());
}

const char* KindName(const ColliderEntry& entry) {
    if (entry.upright) return "CharacterController";
    switch (entry.kind) {
        case ColliderShape::Kind::Box:
            return "BoxCollider";
        case ColliderShape::Kind::Sphere:
            return "SphereCollider";
        case ColliderShape::Kind::Capsule:
            return "CapsuleCollider";
        case ColliderShape::Kind::Mesh:
            return "MeshCollider";
    }
    return "Collider";
}

// Bullet's damping is the fraction of velocity lost per second; drag here removes
// v * drag * dt / (1 + drag * dt) per fixed step.
float DampingFor(float drag) {
    const float dt = std::max(Time::fixedDeltaTime(), 1e-4f);
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world)
        : btCollisionDispatcher(configuration), _world(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return _world.ShouldPair(a, b);
    }

private:
    const PhysicsWorld& _world;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return _world.ShouldPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                                 static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorld& _world;
};

bool AcceptsForQuery(const ColliderEntry* entry, unsigned mask, bool triggers) {
    if (!entry || !entry->collider) return false;
    if (!((mask >> entry->layer) & 1u)) return false;
    return triggers || !entry->trigger;
}

// Bullet's convex ray test misses a surface that lies within the shape's margin of the ray's start;
// a second, short ray from kRayLead behind the origin finds those. Its hits less than kRayLead along it
// lie behind the real origin and are dropped (`minFraction`).
constexpr float kRayLead = 0.05f;

struct RayCallback : btCollisionWorld::RayResultCallback {
    using Hit = PhysicsWorld::RayFraction;
    RayCallback(const PhysicsWorld& in, Vector3 from, unsigned layerMask, bool withTriggers, bool every,
                btScalar leadFraction, std::vector<Hit>& found)
        : world(in),
          origin(from),
          mask(layerMask),
          triggers(withTriggers),
          all(every),
          minFraction(leadFraction),
          hits(found) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        hits.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderEntry* entry = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return AcceptsForQuery(entry, mask, triggers) && !world.Contains(*entry, origin);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction < minFraction) return m_closestHitFraction;
        ColliderEntry* entry = ColliderOf(result.m_collisionObject);
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (!all) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            hits.assign(1, {entry, result.m_hitFraction, normal});
            return result.m_hitFraction;
        }
        for (auto& hit : hits)
            if (hit.entry == entry) {
                if (result.m_hitFraction < hit.fraction) {
                    hit.fraction = result.m_hitFraction;
                    hit.normal = normal;
                }
                return hit.fraction;
            }
        hits.push_back({entry, result.m_hitFraction, normal});
        return result.m_hitFraction;
    }

    const PhysicsWorld& world;
    Vector3 origin;
    unsigned mask;
    bool triggers;
    bool all;
    btScalar minFraction;
    std::vector<Hit>& hits;
};

}  // namespace

// ---- lifetime ----

PhysicsWorld& PhysicsWorld::Current() {
    PhysicsWorld* world = Engine::Instance().Service<PhysicsWorld>();
    if (!world) throw std::logic_error("Physics: the engine has shut down");
    return *world;
}

PhysicsWorld* PhysicsWorld::TryCurrent() {
    return FindCurrentService<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<Dispatcher>(_configuration.get(), *this);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _filter = std::make_unique<PairFilter>(*this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setForceUpdateAllAabbs(false);
    _gravity = Physics::gravity();
    _world->setGravity(ToBt(_gravity));
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) _matrix[a * 32 + b] = LayerMask::LayersCollide(a, b);
    _hooks.push_back(engine.AddFrameHook(FrameSlot::PhysicsWorld, [this] { Step(); }));
    _hooks.push_back(engine.AddFrameHook(FrameSlot::PhysicsTriggers, [this] { ReportTriggers(); }));
}

PhysicsWorld::~PhysicsWorld() {
    for (int id : _hooks) _engine.RemoveFrameHook(id);
    for (auto& entry : _colliders) {
        RemoveFromWorld(*entry);
        if (entry->collider) entry->collider->_entry = nullptr;
    }
    for (auto& body : _bodies) {
        _world->removeRigidBody(body->rigid.get());
        if (body->rigidbody) body->rigidbody->_entry = nullptr;
    }
    _colliders.clear();
    _removed.clear();
    _bodies.clear();
    _world.reset();
    _filter.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _configuration.reset();
}

// ---- pairing ----

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    auto meets = [this](int x, int y) { return _matrix[static_cast<size_t>(x * 32 + y)]; };
    auto bodyMeetsCollider = [&](const BodyEntry& body, const ColliderEntry& collider) {
        return body.solid && !body.kinematic && collider.collider && !collider.trigger && !collider.body &&
               meets(body.layer, collider.layer);
    };
    const ColliderEntry* ca = ColliderOf(a);
    const ColliderEntry* cb = ColliderOf(b);
    if (ca && cb) {
        if (!ca->collider || !cb->collider) return false;
        if (!ca->trigger && !cb->trigger) return false;
        if (ca->body && ca->body == cb->body) return false;
        if (ca->concave && cb->concave) return false;
        return meets(ca->layer, cb->layer);
    }
    const BodyEntry* ba = BodyOf(a);
    const BodyEntry* bb = BodyOf(b);
    if (ba && bb) return ba->solid && bb->solid && !(ba->kinematic && bb->kinematic) && meets(ba->layer, bb->layer);
    if (ba && cb) return bodyMeetsCollider(*ba, *cb);
    if (bb && ca) return bodyMeetsCollider(*bb, *ca);
    return false;
}

void PhysicsWorld::Refresh(btCollisionObject* object) {
    if (object->getBroadphaseHandle()) _world->refreshBroadphaseProxy(object);
}

// ---- colliders ----

void PhysicsWorld::AddCollider(Collider& collider) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->transform = &collider.transform();
    entry->order = collider.creationOrder();
    entry->object = std::make_unique<btCollisionObject>();
    entry->object->setUserIndex(detail::kColliderEntry);
    entry->object->setUserPointer(entry.get());
    entry->layer = collider.ownerOrNull()->layer();
    entry->trigger = collider.isTrigger();
    entry->serial = entry->transform->writeSerial() - 1;  // read it on the first sync
    collider._entry = entry.get();
    ColliderEntry& added = *entry;
    _colliders.push_back(std::move(entry));
    SyncCollider(added);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderEntry* entry = collider._entry;
    if (!entry) return;
    collider._entry = nullptr;
    RemoveFromWorld(*entry);
    AttachToBody(*entry, nullptr);
    entry->collider = nullptr;
    Purge(entry);
    auto it = std::find_if(_colliders.begin(), _colliders.end(), [&](auto& e) { return e.get() == entry; });
    if (it == _colliders.end()) return;
    if (_reporting > 0) _removed.push_back(std::move(*it));
    _colliders.erase(it);
}

void PhysicsWorld::TriggerFlagChanged(Collider& collider) {
    ColliderEntry* entry = collider._entry;
    if (!entry) return;
    entry->trigger = collider.isTrigger();
    if (entry->body) entry->body->dirty = true;
    if (entry->added) {
        RemoveFromWorld(*entry);
        AddToWorld(*entry);
    }
}

void PhysicsWorld::Purge(ColliderEntry* entry) {
    auto involves = [entry](const Pair& p) { return p.a == entry || p.b == entry; };
    std::erase_if(_overlaps, involves);
    std::erase_if(_current, involves);
}

void PhysicsWorld::FreeRemoved() {
    _removed.clear();
}

void PhysicsWorld::BuildShape(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const ColliderShape shape = collider.shape();
    const bool versionChanged = entry.shapeVersion != collider._shapeVersion;
    entry.shapeVersion = collider._shapeVersion;
    if (versionChanged) entry.reported = false;
    entry.kind = shape.kind;
    entry.center = shape.center;
    entry.upright = shape.upright;
    entry.concave = false;
    entry.valid = false;
    const Vector3 scale = entry.scale;
    auto holder = std::make_shared<ShapeHolder>();
    std::string problem;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            if (!Finite(shape.size) || shape.size.x < 0 || shape.size.y < 0 || shape.size.z < 0 ||
                !Finite(shape.center)) {
                problem = "size " + shape.size.ToString();
                break;
            }
            entry.halfExtents = Abs(Vector3::Scale(shape.size, scale)) * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(entry.halfExtents));
            const Vector3 h = entry.halfExtents;
            box->setMargin(std::min({kBoxMargin, h.x, h.y, h.z}));
            entry.volume = 8.0f * h.x * h.y * h.z;
            holder->shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            if (!std::isfinite(shape.radius) || shape.radius < 0 || !Finite(shape.center)) {
                problem = "radius " + std::to_string(shape.radius);
                break;
            }
            entry.radius = shape.radius * std::max({scale.x, scale.y, scale.z});
            entry.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * entry.radius * entry.radius * entry.radius;
            holder->shape = std::make_unique<btSphereShape>(entry.radius);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            if (shape.direction < 0 || shape.direction > 2) {
                problem = "direction " + std::to_string(shape.direction);
                break;
            }
            if (!std::isfinite(shape.radius) || shape.radius < 0 || !std::isfinite(shape.height) || shape.height < 0 ||
                !Finite(shape.center)) {
                problem = "radius or height";
                break;
            }
            const int axis = shape.direction;
            float across = 0;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, scale[i]);
            entry.axis = axis;
            entry.radius = shape.radius * across;
            const float length = shape.height * scale[axis];
            entry.halfSegment = std::max(0.0f, length * 0.5f - entry.radius);
            const float r = entry.radius;
            entry.volume = std::numbers::pi_v<float> * r * r * (2.0f * entry.halfSegment + 4.0f / 3.0f * r);
            if (axis == 0) {
                holder->shape = std::make_unique<btCapsuleShapeX>(r, 2.0f * entry.halfSegment);
            } else if (axis == 2) {
                holder->shape = std::make_unique<btCapsuleShapeZ>(r, 2.0f * entry.halfSegment);
            } else {
                holder->shape = std::make_unique<btCapsuleShape>(r, 2.0f * entry.halfSegment);
            }
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const auto& vertices = *shape.vertices;
            const auto& indices = *shape.indices;
            if (vertices.empty() || (indices.empty() && !shape.convex)) break;  // no mesh yet: nothing to meet

            if (indices.size() % 3 != 0) {
                problem = "mesh (" + std::to_string(indices.size()) + " indices are not whole triangles)";
                break;
            }
            const auto bad = std::find_if(indices.begin(), indices.end(),
                                          [&](int i) { return i < 0 || static_cast<size_t>(i) >= vertices.size(); });
            if (bad != indices.end()) {
                problem = "mesh (index " + std::to_string(*bad) + " names no vertex of " +
                          std::to_string(vertices.size()) + ")";
                break;
            }
            if (!std::all_of(vertices.begin(), vertices.end(), Finite)) {
                problem = "mesh (a vertex is not finite)";
                break;
            }
            Vector3 lo = vertices[0], hi = vertices[0];
            for (const Vector3& v : vertices) {
                lo = Vector3::Min(lo, v);
                hi = Vector3::Max(hi, v);
            }
            const Vector3 extent = Vector3::Scale(hi - lo, scale);
            if (shape.convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : vertices) hull->addPoint(ToBt(v), false);
                hull->recalcLocalAabb();
                hull->setLocalScaling(ToBt(scale));
                hull->setMargin(kHullMargin);
                entry.volume = extent.x * extent.y * extent.z;
                holder->shape = std::move(hull);
            } else {
                holder->vertices.reserve(vertices.size() * 3);
                for (const Vector3& v : vertices) holder->vertices.insert(holder->vertices.end(), {v.x, v.y, v.z});
                holder->indices = indices;
                holder->mesh = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(indices.size() / 3), holder->indices.data(), static_cast<int>(3 * sizeof(int)),
                    static_cast<int>(vertices.size()), holder->vertices.data(), static_cast<int>(3 * sizeof(float)));
                auto mesh = std::make_unique<btBvhTriangleMeshShape>(holder->mesh.get(), true);
                mesh->setLocalScaling(ToBt(scale));
                entry.volume = 0;
                entry.concave = true;
                holder->shape = std::move(mesh);
            }
            break;
        }
    }
    if (!holder->shape) {
        entry.shape.reset();
        if (problem.empty()) return;
        if (!entry.reported) {
            entry.reported = true;
            Log::Error(std::string(KindName(entry)) + " on '" + collider.objectName() + "' has an unusable " + problem +
                       "; it takes no part in physics until that is fixed.");
        }
        return;
    }
    entry.shape = std::move(holder);
    entry.valid = true;
}

void PhysicsWorld::PlaceEntry(ColliderEntry& entry) {
    const Transform& t = *entry.transform;
    btTransform pose;
    if (entry.kind == ColliderShape::Kind::Mesh) {
        pose = btTransform(ToBt(t.rotation()), ToBt(t.position()));
    } else {
        const Quaternion rotation = entry.upright ? Quaternion::identity() : t.rotation();
        pose = btTransform(ToBt(rotation), ToBt(t.TransformPoint(entry.center)));
    }
    entry.object->setWorldTransform(pose);
    if (entry.added) _world->updateSingleAabb(entry.object.get());
}

void PhysicsWorld::AddToWorld(ColliderEntry& entry) {
    if (entry.added || !entry.valid) return;
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape->shape.get());
    int flags =
        (entry.body || entry.upright) ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Placement is updated by hand (updateSingleAabb), so the world's own pass skips these objects.
    object.forceActivationState(ISLAND_SLEEPING);
    _world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    entry.added = true;
}

void PhysicsWorld::RemoveFromWorld(ColliderEntry& entry) {
    if (!entry.added) return;
    _world->removeCollisionObject(entry.object.get());
    entry.added = false;
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const Transform& t = *entry.transform;
    const int layer = collider.ownerOrNull()->layer();
    const bool relayered = layer != entry.layer;
    entry.layer = layer;
    if (entry.trigger != collider.isTrigger()) TriggerFlagChanged(collider);  // written by a loader
    const bool moved = t.writeSerial() != entry.serial;
    const bool reshaped = entry.shapeVersion != collider._shapeVersion;
    const bool resolve = _attachedVersion != _bodiesVersion;
    if (moved || reshaped || resolve) {
        entry.serial = t.writeSerial();
        if (moved || reshaped) {
            const Vector3 scale = Abs(t.lossyScale());
            if (reshaped || scale.x != entry.scale.x || scale.y != entry.scale.y || scale.z != entry.scale.z ||
                !entry.shape) {
                entry.scale = scale;
                const bool wasAdded = entry.added;
                RemoveFromWorld(entry);
                BuildShape(entry);
                if (entry.body) entry.body->dirty = true;
                if (wasAdded || entry.valid) {
                    PlaceEntry(entry);
                    AddToWorld(entry);
                }
            } else {
                PlaceEntry(entry);
            }
        }
        BodyEntry* body = _bodies.empty() || entry.upright ? nullptr : FindBodyFor(collider);
        AttachToBody(entry, body);
        if (entry.body && moved) entry.body->dirty = true;
        if (!entry.added && entry.valid) {
            PlaceEntry(entry);
            AddToWorld(entry);
        }
    } else if (relayered && entry.added) {
        Refresh(entry.object.get());
    }
}

void PhysicsWorld::SyncTransforms() {
    for (auto& body : _bodies) {
        if (!body->movePosition) continue;
        Transform& t = body->rigidbody->transform();
        t.SetPosition(*body->movePosition);
        body->movePosition.reset();
        const btTransform pose = ObjectPose(t) * body->principal;
        body->rigid->setWorldTransform(pose);
        if (!body->kinematic) body->rigid->setInterpolationWorldTransform(pose);
        body->serial = t.writeSerial();
    }
    for (size_t i = 0; i < _colliders.size(); ++i) {
        ColliderEntry& entry = *_colliders[i];
        if (entry.collider) SyncCollider(entry);
    }
    _attachedVersion = _bodiesVersion;
    for (auto& body : _bodies) {
        Rigidbody& rb = *body->rigidbody;
        const int layer = rb.ownerOrNull()->layer();
        if (layer != body->layer) {
            body->layer = layer;
            Refresh(body->rigid.get());
        }
        if (body->dirty) RebuildBody(*body);
        const Transform& t = rb.transform();
        if (t.writeSerial() != body->serial) {
            const btTransform pose = ObjectPose(t) * body->principal;
            body->rigid->setWorldTransform(pose);
            if (!body->kinematic) body->rigid->setInterpolationWorldTransform(pose);
            body->serial = t.writeSerial();
            _world->updateSingleAabb(body->rigid.get());
        }
    }
}

Bounds PhysicsWorld::BoundsOf(ColliderEntry& entry) {
    SyncCollider(entry);
    if (!entry.added) return Bounds();
    btVector3 lo, hi;
    entry.shape->shape->getAabb(entry.object->getWorldTransform(), lo, hi);
    Bounds bounds;
    bounds.SetMinMax(FromBt(lo), FromBt(hi));
    return bounds;
}

bool PhysicsWorld::Contains(const ColliderEntry& entry, Vector3 point) const {
    if (!entry.valid) return false;
    const btTransform& pose = entry.object->getWorldTransform();
    const btVector3 local = pose.invXform(ToBt(point));
    switch (entry.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 h = entry.halfExtents;
            return std::fabs(local.x()) <= h.x + kSurfaceTolerance && std::fabs(local.y()) <= h.y + kSurfaceTolerance &&
                   std::fabs(local.z()) <= h.z + kSurfaceTolerance;
        }
        case ColliderShape::Kind::Sphere:
            return local.length() <= entry.radius + kSurfaceTolerance;
        case ColliderShape::Kind::Capsule: {
            btVector3 onAxis(0, 0, 0);
            onAxis[entry.axis] = std::clamp(local[entry.axis], -entry.halfSegment, entry.halfSegment);
            return (local - onAxis).length() <= entry.radius + kSurfaceTolerance;
        }
        case ColliderShape::Kind::Mesh: {
            if (entry.concave) return false;
            btGjkEpaSolver2::sResults results;
            const auto* convex = static_cast<const btConvexShape*>(entry.shape->shape.get());
            return btGjkEpaSolver2::SignedDistance(ToBt(point), 0, convex, pose, results) <= kSurfaceTolerance;
        }
    }
    return false;
}

// ---- bodies ----

btTransform PhysicsWorld::ObjectPose(const Transform& transform) const {
    return btTransform(ToBt(transform.rotation()), ToBt(transform.position()));
}

BodyEntry* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& component : t->ownerOrNull()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->_entry) return rb->_entry;
    }
    return nullptr;
}

void PhysicsWorld::AttachToBody(ColliderEntry& entry, BodyEntry* body) {
    if (entry.body == body) return;
    if (entry.body) {
        std::erase(entry.body->colliders, &entry);
        entry.body->dirty = true;
    }
    entry.body = body;
    if (body) {
        body->colliders.push_back(&entry);
        body->dirty = true;
    }
    if (entry.added) {  // static and kinematic objects pair differently
        RemoveFromWorld(entry);
        AddToWorld(entry);
    }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    auto body = std::make_unique<BodyEntry>();
    body->rigidbody = &rb;
    body->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, body->empty.get(), btVector3(1, 1, 1));
    body->rigid = std::make_unique<btRigidBody>(info);
    body->rigid->setUserIndex(detail::kBodyEntry);
    body->rigid->setUserPointer(body.get());
    body->rigid->forceActivationState(DISABLE_DEACTIVATION);
    const Transform& t = rb.transform();
    body->rigid->setWorldTransform(ObjectPose(t));
    body->rigid->setInterpolationWorldTransform(ObjectPose(t));
    body->serial = t.writeSerial();
    body->layer = rb.ownerOrNull()->layer();
    body->kinematic = rb.isKinematic();
    body->rigid->setLinearVelocity(ToBt(rb._velocity));
    body->rigid->setAngularVelocity(ToBt(rb._angularVelocity));
    rb._entry = body.get();
    ApplyBodySettings(*body);
    _world->addRigidBody(body->rigid.get());
    _bodies.push_back(std::move(body));
    ++_bodiesVersion;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyEntry* body = rb._entry;
    if (!body) return;
    rb._velocity = FromBt(body->rigid->getLinearVelocity());
    rb._angularVelocity = FromBt(body->rigid->getAngularVelocity());
    rb._entry = nullptr;
    _world->removeRigidBody(body->rigid.get());
    for (ColliderEntry* entry : std::vector<ColliderEntry*>(body->colliders)) AttachToBody(*entry, nullptr);
    std::erase_if(_bodies, [&](auto& b) { return b.get() == body; });
    ++_bodiesVersion;
}

btRigidBody* PhysicsWorld::RigidOf(const Rigidbody& rb) const {
    return rb._entry ? rb._entry->rigid.get() : nullptr;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
    BodyEntry* body = rb._entry;
    if (!body) return;
    _world->removeRigidBody(body->rigid.get());
    if (body->kinematic != rb.isKinematic()) {
        body->kinematic = rb.isKinematic();
        body->dirty = true;  // which shapes a body may use depends on it
    }
    ApplyBodySettings(*body);
    _world->addRigidBody(body->rigid.get());
}

void PhysicsWorld::ApplyBodySettings(BodyEntry& body) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& rigid = *body.rigid;
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!body.solid)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rb.isKinematic()) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0, btVector3(0, 0, 0));
    } else {
        rigid.setCollisionFlags(flags);
        rigid.setMassProps(rb.mass(), body.inertiaPerMass * rb.mass());
    }
    if (rb.useGravity()) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(_gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    rigid.setDamping(DampingFor(rb.drag()), DampingFor(rb.angularDrag()));
    const auto c = static_cast<unsigned>(rb.constraints());
    auto free = [c](RigidbodyConstraints flag) { return (c & static_cast<unsigned>(flag)) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                    free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                     free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
    rigid.updateInertiaTensor();
}

void PhysicsWorld::RebuildBody(BodyEntry& body) {
    body.dirty = false;
    Rigidbody& rb = *body.rigidbody;
    std::vector<ColliderEntry*> parts;
    for (ColliderEntry* entry : body.colliders) {
        if (entry->trigger || !entry->valid) continue;
        if (entry->concave && !rb.isKinematic()) {
            if (!body.concaveReported) {
                body.concaveReported = true;
                Log::Error("MeshCollider on '" + entry->collider->objectName() +
                           "' is not convex and cannot be part of the moving Rigidbody of '" + rb.objectName() +
                           "'; set it convex or make the body kinematic.");
            }
            continue;
        }
        parts.push_back(entry);
    }
    _world->removeRigidBody(body.rigid.get());
    const btTransform objectPose = ObjectPose(rb.transform());
    const btTransform objectInverse = objectPose.inverse();
    body.held.clear();
    body.compound.reset();
    if (parts.empty()) {
        body.principal.setIdentity();
        body.inertiaPerMass = btVector3(1, 1, 1);
        body.solid = false;
        body.rigid->setCollisionShape(body.empty.get());
    } else {
        btCompoundShape gathered(false, static_cast<int>(parts.size()));
        float totalVolume = 0;
        for (ColliderEntry* entry : parts) totalVolume += entry->volume;
        std::vector<btScalar> masses;
        for (ColliderEntry* entry : parts) {
            gathered.addChildShape(objectInverse * entry->object->getWorldTransform(), entry->shape->shape.get());
            const float share = totalVolume > 0 ? entry->volume / totalVolume : 1.0f / static_cast<float>(parts.size());
            masses.push_back(std::max(share, 1e-6f));
            body.held.push_back(entry->shape);
        }
        btVector3 inertia;
        body.principal.setIdentity();
        gathered.calculatePrincipalAxisTransform(masses.data(), body.principal, inertia);
        body.inertiaPerMass = inertia;
        const btTransform toPrincipal = body.principal.inverse();
        body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (int i = 0; i < gathered.getNumChildShapes(); ++i)
            body.compound->addChildShape(toPrincipal * gathered.getChildTransform(i), gathered.getChildShape(i));
        body.solid = true;
        body.rigid->setCollisionShape(body.compound.get());
    }
    const btTransform pose = objectPose * body.principal;
    body.rigid->setWorldTransform(pose);
    body.rigid->setInterpolationWorldTransform(pose);
    body.serial = rb.transform().writeSerial();
    ApplyBodySettings(body);
    _world->addRigidBody(body.rigid.get());
}

void PhysicsWorld::WriteBackBodies() {
    for (auto& body : _bodies) {
        if (body->kinematic) continue;
        Transform& t = body->rigidbody->transform();
        const btTransform pose = body->rigid->getWorldTransform() * body->principal.inverse();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        body->serial = t.writeSerial();
        for (ColliderEntry* entry : body->colliders) {
            entry->serial = entry->transform->writeSerial();
            PlaceEntry(*entry);
        }
    }
}

// ---- stepping and triggers ----

void PhysicsWorld::Step() {
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) {
            const bool meets = LayerMask::LayersCollide(a, b);
            if (_matrix[static_cast<size_t>(a * 32 + b)] == meets) continue;
            _matrix[static_cast<size_t>(a * 32 + b)] = meets;
            _matrixChanged = true;
        }
    }
    if (_matrixChanged) {
        _matrixChanged = false;
        for (auto& entry : _colliders)
            if (entry->added) Refresh(entry->object.get());
        for (auto& body : _bodies) Refresh(body->rigid.get());
    }
    SyncTransforms();
    const Vector3 gravity = Physics::gravity();
    if (!(gravity == _gravity) || gravity.x != _gravity.x || gravity.y != _gravity.y || gravity.z != _gravity.z) {
        _gravity = gravity;
        _world->setGravity(ToBt(gravity));
    }
    // Trigger manifolds start empty each step, so what they hold afterwards is this step's exact
    // overlap and nothing cached from earlier placements.
    for (int i = 0; i < _dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const ColliderEntry* a = ColliderOf(manifold->getBody0());
        const ColliderEntry* b = ColliderOf(manifold->getBody1());
        if ((a && a->trigger) || (b && b->trigger)) manifold->clearManifold();
    }
    const float dt = Time::fixedDeltaTime();
    _world->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    CollectOverlaps();
}

void PhysicsWorld::CollectOverlaps() {
    _current.clear();
    for (int i = 0; i < _dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        ColliderEntry* a = ColliderOf(manifold->getBody0());
        ColliderEntry* b = ColliderOf(manifold->getBody1());
        if (!a || !b || !a->collider || !b->collider || (!a->trigger && !b->trigger)) continue;
        bool overlap = false;
        for (int j = 0; j < manifold->getNumContacts() && !overlap; ++j)
            overlap = manifold->getContactPoint(j).getDistance() < -kOverlapTolerance;
        if (!overlap) continue;
        if (b->order < a->order) std::swap(a, b);
        _current.push_back({a, b});
    }
    auto before = [](const Pair& x, const Pair& y) {
        return x.a->order != y.a->order ? x.a->order < y.a->order : x.b->order < y.b->order;
    };
    std::sort(_current.begin(), _current.end(), before);
    _current.erase(std::unique(_current.begin(), _current.end()), _current.end());
    _stepped = true;
}

void PhysicsWorld::ReportTriggers() {
    if (!_stepped) return;
    _stepped = false;
    auto before = [](const Pair& x, const Pair& y) {
        return x.a->order != y.a->order ? x.a->order < y.a->order : x.b->order < y.b->order;
    };
    // The lists keep their storage from one report to the next; a report started from inside
    // another's callbacks finds them taken and makes its own.
    ReportLists lists = std::move(_reportLists);
    lists.enters.clear();
    lists.exits.clear();
    // Room for every pair, grown by doubling as _current is: no report allocates once the number
    // of overlaps has stopped reaching new highs.
    for (auto* list : {&lists.enters, &lists.exits, &lists.stays, &_overlaps})
        list->reserve(std::max(_current.capacity(), _overlaps.size()));
    std::set_difference(_current.begin(), _current.end(), _overlaps.begin(), _overlaps.end(),
                        std::back_inserter(lists.enters), before);
    std::set_difference(_overlaps.begin(), _overlaps.end(), _current.begin(), _current.end(),
                        std::back_inserter(lists.exits), before);
    lists.stays.assign(_current.begin(), _current.end());
    _overlaps.assign(_current.begin(), _current.end());
    ++_reporting;
    auto deliver = [&lists](const std::vector<Pair>& pairs, TriggerPhase phase) {
        for (const Pair& pair : pairs) {
            if (!pair.a->collider || !pair.b->collider) continue;
            Ref<Collider> a(pair.a->collider), b(pair.b->collider);
            a->Deliver(phase, *b, lists.scratch);
            if (!pair.a->collider || !pair.b->collider) continue;
            b->Deliver(phase, *a, lists.scratch);
        }
    };
    deliver(lists.enters, TriggerPhase::Enter);
    deliver(lists.stays, TriggerPhase::Stay);
    deliver(lists.exits, TriggerPhase::Exit);
    _reportLists = std::move(lists);
    if (--_reporting == 0) FreeRemoved();
}

// ---- queries ----

float PhysicsWorld::Reach(Vector3 origin) const {
    btVector3 lo, hi;
    _broadphase->getBroadphaseAabb(lo, hi);
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        reach = std::max(reach, Vector3::Distance(origin, corner));
    }
    return reach + 1.0f;
}

void PhysicsWorld::RayHits(Vector3 origin, Vector3 d, float length, unsigned mask, bool triggers, bool all,
                           std::vector<RayHit>& out) {
    // The ray itself, then a short one from kRayLead behind the origin for the surfaces that lie
    // within a shape's margin of it, which Bullet's convex ray test misses.
    RayCallback main(*this, origin, mask, triggers, all, 0, _rayMain);
    _world->rayTest(ToBt(origin), ToBt(origin + d * length), main);
    for (const auto& h : main.hits) out.push_back({h.entry, static_cast<float>(h.fraction) * length, h.normal});
    const float near = std::min(length, kRayLead);
    const float span = near + kRayLead;
    RayCallback lead(*this, origin, mask, triggers, all, kRayLead / span, _rayLead);
    _world->rayTest(ToBt(origin - d * kRayLead), ToBt(origin + d * near), lead);
    for (const auto& h : lead.hits) {
        const float distance = std::max(0.0f, static_cast<float>(h.fraction) * span - kRayLead);
        auto same = std::find_if(out.begin(), out.end(), [&](const RayHit& r) { return r.entry == h.entry; });
        if (same == out.end()) {
            out.push_back({h.entry, distance, h.normal});
        } else if (distance < same->distance) {
            *same = {h.entry, distance, h.normal};
        }
    }
    std::sort(out.begin(), out.end(), [](const RayHit& x, const RayHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.entry->order < y.entry->order;
    });
    if (!all && out.size() > 1) out.resize(1);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned mask, bool triggers,
                           RaycastHit* hit) {
    if (!Finite(origin) || !Finite(direction) || !(maxDistance >= 0) || direction.sqrMagnitude() == 0) return false;
    SyncTransforms();
    const Vector3 d = direction / direction.magnitude();
    const float length = std::min(maxDistance, Reach(origin));
    if (length <= 0) return false;
    std::vector<RayHit>& hits = _rayHits;
    hits.clear();
    RayHits(origin, d, length, mask, triggers, false, hits);
    if (hits.empty()) return false;
    if (hit) {
        const RayHit& h = hits.front();
        hit->distance = h.distance;
        hit->point = origin + d * hit->distance;
        hit->normal = FromBt(h.normal).normalized();
        hit->collider = Ref<Collider>(h.entry->collider);
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, unsigned mask,
                                                 bool triggers) {
    std::vector<RaycastHit> out;
    if (!Finite(origin) || !Finite(direction) || !(maxDistance >= 0) || direction.sqrMagnitude() == 0) return out;
    SyncTransforms();
    const Vector3 d = direction / direction.magnitude();
    const float length = std::min(maxDistance, Reach(origin));
    if (length <= 0) return out;
    std::vector<RayHit> hits;
    RayHits(origin, d, length, mask, triggers, true, hits);
    for (const RayHit& h : hits) {
        RaycastHit hit;
        hit.distance = h.distance;
        hit.point = origin + d * hit.distance;
        hit.normal = FromBt(h.normal).normalized();
        hit.collider = Ref<Collider>(h.entry->collider);
        out.push_back(std::move(hit));
    }
    return out;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vector3 position, float radius, unsigned mask, bool triggers) {
    std::vector<Ref<Collider>> out;
    if (!Finite(position) || !std::isfinite(radius) || radius < 0) return out;
    SyncTransforms();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    probe.setUserIndex(detail::kProbeEntry);
    struct Callback : btCollisionWorld::ContactResultCallback {
        unsigned mask;
        bool triggers;
        const btCollisionObject* probe;
        std::vector<ColliderEntry*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return AcceptsForQuery(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
                                   triggers);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            if (point.getDistance() > kOverlapTolerance) return 0;
            const btCollisionObject* other =
                a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
            if (ColliderEntry* entry = ColliderOf(other)) found.push_back(entry);
            return 0;
        }
    } callback;
    callback.mask = mask;
    callback.triggers = triggers;
    callback.probe = &probe;
    _world->contactTest(&probe, callback);
    std::sort(callback.found.begin(), callback.found.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->order < y->order; });
    callback.found.erase(std::unique(callback.found.begin(), callback.found.end()), callback.found.end());
    for (ColliderEntry* entry : callback.found) out.emplace_back(entry->collider);
    return out;
}

// ---- character support ----

bool PhysicsWorld::CharacterBlockedBy(const ColliderEntry& self, const ColliderEntry& other) const {
    if (&other == &self || !other.collider || other.trigger) return false;
    if (!LayerMask::LayersCollide(self.layer, other.layer)) return false;
    return !other.transform->IsChildOf(*self.transform);
}

Vector3 PhysicsWorld::CenterOf(const ColliderEntry& entry) const {
    return FromBt(entry.object->getWorldTransform().getOrigin());
}

void PhysicsWorld::PlaceCharacter(ColliderEntry& self, Vector3 center) {
    self.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    if (self.added) _world->updateSingleAabb(self.object.get());
}

PhysicsWorld::SweepHit PhysicsWorld::SweepCharacter(ColliderEntry& self, Vector3 from, Vector3 to) {
    SweepHit result;
    const Vector3 delta = to - from;
    const float length = delta.magnitude();
    if (length < 1e-7f || !self.valid) return result;
    struct Callback : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld* world;
        const ColliderEntry* self;
        btVector3 direction;
        btVector3 normal;
        btVector3 point;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ColliderEntry* other = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return other && world->CharacterBlockedBy(*self, *other);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace
                              ? hit.m_hitNormalLocal
                              : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
            if (n.length2() < 1e-12f) return m_closestHitFraction;
            n.normalize();
            // A surface the motion runs along or leaves is no obstacle.
            if (n.dot(direction) > -1e-3f) return m_closestHitFraction;
            m_closestHitFraction = hit.m_hitFraction;
            normal = n;
            point = hit.m_hitPointLocal;  // world space for sweeps
            return hit.m_hitFraction;
        }
    } callback;
    callback.world = this;
    callback.self = &self;
    callback.direction = ToBt(delta / length);
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    const btTransform end(btQuaternion::getIdentity(), ToBt(to));
    _world->convexSweepTest(static_cast<const btConvexShape*>(self.shape->shape.get()), start, end, callback);
    if (callback.hasHit()) {
        result.hit = true;
        result.distance = callback.m_closestHitFraction * length;
        result.normal = FromBt(callback.normal);
        result.point = FromBt(callback.point);
    }
    return result;
}

std::optional<Vector3> PhysicsWorld::CharacterGroundBelow(ColliderEntry& self, Vector3 from, float length) {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        const PhysicsWorld* world;
        const ColliderEntry* self;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ColliderEntry* other = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return other && world->CharacterBlockedBy(*self, *other);
        }
    } callback(ToBt(from), ToBt(from + Vector3::down() * length));
    callback.world = this;
    callback.self = &self;
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    _world->rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) return std::nullopt;
    return FromBt(callback.m_hitNormalWorld).normalized();
}

Vector3 PhysicsWorld::CharacterPenetration(ColliderEntry& self, Vector3 center) {
    if (!self.added) return Vector3::zero();
    PlaceCharacter(self, center);
    struct Callback : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* world;
        const ColliderEntry* self;
        float deepest = 0;
        btVector3 push{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const ColliderEntry* other = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return other && world->CharacterBlockedBy(*self, *other);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            const float depth = -point.getDistance();
            if (depth <= deepest || depth < kOverlapTolerance) return 0;
            deepest = depth;
            const btVector3 n =
                a->getCollisionObject() == self->object.get() ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            push = n * depth;
            return 0;
        }
    } callback;
    callback.world = this;
    callback.self = &self;
    _world->contactTest(self.object.get(), callback);
    return FromBt(callback.push);
}

}  // namespace platform
