/*
 * Runs ray and sphere queries against the colliders in the world. Each public query rejects
 * unusable input, calls SyncTransforms so that Bullet sees current poses, and filters by layer
 * mask and trigger flag through AcceptsForQuery. Both raycasts share RayHits, which merges two
 * Bullet rays into one list ordered by distance. The rays collect into buffers kept in the world
 * object, so two raycasts on one world must not run at the same time.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "platform/physics/BulletBridge.h"

namespace platform {

using namespace detail;

namespace {

bool AcceptsForQuery(const ColliderEntry* entry, unsigned mask, bool triggers) {
    if (!entry || !entry->collider) return false;
    // One bit per layer: mask 8 accepts layer 3, since (8 >> 3) & 1 is 1.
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
        const ColliderEntry* entry = ColliderOf(proxy);
        // A collider that holds the origin is skipped, so a ray cast from inside a solid passes
        // out of it. AcceptsForQuery has to come first, because it rejects the null entry that
        // `*entry` would dereference.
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
        // The closest fraction is left as it was in this mode, so colliders farther along are
        // still reported. A mesh can report several triangles, of which the nearest is kept.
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

// Gives a length that passes the whole broadphase box, so an infinite maximum distance becomes a
// finite ray. The bits of `i` choose a corner: 5 means high x, low y, high z. From (0, 0, 3), with
// a box from -1 to 1 on each axis, the farthest corner is about 4.24 away and the result about
// 5.24.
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

// Needs `d` of unit length, so that fractions scale to distances, and an empty `out`, since hits
// are appended to it and then merged.
void PhysicsWorld::RayHits(Vector3 origin, Vector3 d, float length, unsigned mask, bool triggers, bool all,
                           std::vector<RayHit>& out) {
    // The ray itself, then a short one from kRayLead behind the origin for the surfaces that lie
    // within a shape's margin of it, which Bullet's convex ray test misses.
    RayCallback main(*this, origin, mask, triggers, all, 0, _rayMain);
    _world->rayTest(ToBt(origin), ToBt(origin + d * length), main);
    for (const auto& h : main.hits) out.push_back({h.entry, static_cast<float>(h.fraction) * length, h.normal});
    const float near = std::min(length, kRayLead);
    const float span = near + kRayLead;
    // For a length of 10, `near` is 0.05 and `span` 0.1, so hits below fraction 0.5 lie behind the
    // origin. A hit at 0.7 is 0.07 along this ray, which is 0.02 from the origin.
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
        // Creation order settles ties, so equal distances do not depend on the order in which
        // Bullet reports them.
        return x.distance != y.distance ? x.distance < y.distance : x.entry->order < y.entry->order;
    });
    // Each of the two rays can leave a hit on a different collider, so nearest mode may still hold
    // two here.
    if (!all && out.size() > 1) out.resize(1);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned mask, bool triggers,
                           RaycastHit* hit) {
    // The form !(maxDistance >= 0) refuses NaN along with negative values, while infinity passes
    // and is cut by Reach. A zero direction is refused because it cannot be normalised.
    if (!Finite(origin) || !Finite(direction) || !(maxDistance >= 0) || direction.sqrMagnitude() == 0) return false;
    SyncTransforms();
    const Vector3 d = direction / direction.magnitude();
    const float length = std::min(maxDistance, Reach(origin));
    if (length <= 0) return false;
    std::vector<RayHit>& hits = _rayHits;
    hits.clear();
    RayHits(origin, d, length, mask, triggers, false, hits);
    if (hits.empty()) return false;
    // `hit` may be null when only the yes or no matters; on a miss it is left untouched.
    if (hit) {
        const RayHit& h = hits.front();
        hit->distance = h.distance;
        hit->point = origin + d * hit->distance;
        hit->normal = FromBt(h.normal).normalized();
        hit->collider = Ref<Collider>(h.entry->collider);
    }
    return true;
}

// Lists each collider at most once, nearest first. Refused input gives an empty list, just like a
// ray that meets nothing.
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
            return AcceptsForQuery(ColliderOf(proxy), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Positive distances are gaps, so a collider that the sphere misses by no more than
            // the tolerance still counts.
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
    // One collider can add several contacts. Sorting by creation order puts its repeats side by
    // side, as std::unique needs, and gives the result a stable order.
    std::sort(callback.found.begin(), callback.found.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->order < y->order; });
    callback.found.erase(std::unique(callback.found.begin(), callback.found.end()), callback.found.end());
    for (ColliderEntry* entry : callback.found) out.emplace_back(entry->collider);
    return out;
}

}  // namespace platform
