#pragma once
// Physics: the queries and settings of the engine's physics world (one per engine, made when the
// first collider or body enters it, gone at engine shutdown).
//
// Decisions:
// - Layer masks are bit sets of layer indices (1u << layer). Without a mask a ray cast sees every
//   layer but 2 ("Ignore Raycast"); overlap queries see every layer.
// - Triggers: QueryTriggerInteraction::UseGlobal follows queriesHitTriggers (true by default);
//   Ignore leaves triggers out; Collide takes them in.
// - A ray never reports a collider whose solid shape contains its origin (the surface included),
//   and meets a non-convex mesh only from the front of its triangles. A zero direction, a
//   negative or NaN distance, or a non-finite origin finds nothing.
// - Queries see every placement written so far: the world reads moved transforms first.
// - RaycastAll gives one hit per collider (its nearest), nearest first. OverlapSphere gives the
//   colliders whose shapes overlap or touch the sphere, in creation order.
// - gravity and queriesHitTriggers are per engine: they return to their defaults at shutdown.
#include <limits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"

namespace platform {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
};

class Physics {
public:
    static constexpr unsigned IgnoreRaycastLayer = 1u << 2;
    static constexpr unsigned DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr unsigned AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        unsigned layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        unsigned layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        unsigned layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              unsigned layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Ref<Collider>> OverlapSphere(
        Vector3 position, float radius, unsigned layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace platform
