/*
 * Owns the Bullet world and drives it once per physics step. Step brings layer rules, placements
 * and gravity up to date, simulates, then writes bodies back and gathers trigger overlaps, which a
 * second frame hook reports later. One rule, ShouldPair, decides which objects may meet, and
 * Bullet reaches it through the two small adapters below. It reads a private copy of the layer
 * matrix that Step renews.
 */
#include "platform/physics/PhysicsWorld.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletBridge.h"

namespace platform {

using namespace detail;

namespace {

// Asks ShouldPair again before the narrow phase, so a pair that the broad phase already holds is
// dropped once the rule turns against it.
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

// Applies ShouldPair when the broad phase is about to form a pair; the proxies' client objects are
// the collision objects themselves.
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
    // Bullet then recomputes the bounds of active objects only, so a step does not pay for every
    // resting collider.
    _world->setForceUpdateAllAabbs(false);
    _gravity = Physics::gravity();
    _world->setGravity(ToBt(_gravity));
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) _matrix[a * 32 + b] = LayerMask::LayersCollide(a, b);
    // Both hooks capture this, which is why the destructor removes them before anything else.
    _hooks.push_back(engine.AddFrameHook(FrameSlot::PhysicsWorld, [this] { Step(); }));
    _hooks.push_back(engine.AddFrameHook(FrameSlot::PhysicsTriggers, [this] { ReportTriggers(); }));
}

PhysicsWorld::~PhysicsWorld() {
    for (int id : _hooks) _engine.RemoveFrameHook(id);
    for (auto& entry : _colliders) {
        RemoveFromWorld(*entry);
        // Clears the component's back pointer so that it does not dangle; inWorld() reads false
        // from here on.
        if (entry->collider) entry->collider->_entry = nullptr;
    }
    for (auto& body : _bodies) {
        _world->removeRigidBody(body->rigid.get());
        if (body->rigidbody) body->rigidbody->_entry = nullptr;
    }
    _colliders.clear();
    _removed.clear();
    _bodies.clear();
    // The Bullet world keeps raw pointers to the solver, broad phase, dispatcher and
    // configuration, so it goes before them.
    _world.reset();
    _filter.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _configuration.reset();
}

// ---- pairing ----

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    // Row x, column y: layers 2 and 5 read element 2 * 32 + 5 = 69.
    auto meets = [this](int x, int y) { return _matrix[static_cast<size_t>(x * 32 + y)]; };
    auto bodyMeetsCollider = [&](const BodyEntry& body, const ColliderEntry& collider) {
        // A collider that belongs to a body is left out because its solid shape already acts
        // through that body's compound.
        return body.solid && !body.kinematic && collider.collider && !collider.trigger && !collider.body &&
               meets(body.layer, collider.layer);
    };
    const ColliderEntry* ca = ColliderOf(a);
    const ColliderEntry* cb = ColliderOf(b);
    if (ca && cb) {
        if (!ca->collider || !cb->collider) return false;
        // Collider objects pair with each other only for trigger contacts; solid contact needs a
        // body on at least one side.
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
    // Replaces the broad-phase proxy, which discards its old pairs and has the filter asked
    // afresh. An object without a handle is not in the broad phase and has nothing to renew.
    if (object->getBroadphaseHandle()) _world->refreshBroadphaseProxy(object);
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
    // Pairs that were refused earlier are not offered again by themselves, so two layers that now
    // meet need new proxies even if nothing moved.
    if (_matrixChanged) {
        _matrixChanged = false;
        for (auto& entry : _colliders)
            if (entry->added) Refresh(entry->object.get());
        for (auto& body : _bodies) Refresh(body->rigid.get());
    }
    SyncTransforms();
    const Vector3 gravity = Physics::gravity();
    // The components are compared as well, so a change that == would accept as equal still reaches
    // Bullet.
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
        // Manifolds between solid objects keep their cached contacts, which the solver reuses from
        // step to step.
        if ((a && a->trigger) || (b && b->trigger)) manifold->clearManifold();
    }
    const float dt = Time::fixedDeltaTime();
    // With zero substeps Bullet advances by exactly one step of the given length and keeps no
    // remainder: a dt of 0.02 simulates 0.02 seconds.
    _world->stepSimulation(dt, 0, dt);
    WriteBackBodies();
    // Has to follow the simulation, which refills the trigger manifolds cleared above.
    CollectOverlaps();
}

}  // namespace platform
