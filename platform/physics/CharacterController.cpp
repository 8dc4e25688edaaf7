/*
 * Moves an upright capsule through the physics world by sweeping it, and answers whether it stands
 * on something. Move first pushes the capsule out of overlaps, then runs a lift, slide and drop
 * sequence on a local position, and only at the end writes the result to the world and the
 * transform. StandsOn judges downward hits for both Move and isGrounded, so the two agree on what
 * ground is. The grounded answer is cached against the transform's write serial, and Move
 * refreshes it as its last step.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {

// Distance kept from a surface after a hit, so that the next sweep does not start touching it.
constexpr float kContactGap = 0.001f;
// Bounds the sideways loop and the downward loop alike; motion still left after the last pass is
// dropped.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;

// The isfinite test applies even where a bound is infinite, so passing -INFINITY as the low bound,
// as SetCenter does, checks for finiteness alone.
float Checked(const char* what, float value, float low, float high = INFINITY) {
    if (!std::isfinite(value) || value < low || value > high)
        throw std::invalid_argument(std::string("CharacterController ") + what +
                                    " is out of range: " + std::to_string(value));
    return value;
}

}  // namespace

void CharacterController::SetRadius(float value) {
    _radius = Checked("radius", value, 0);
    ShapeChanged();
}
void CharacterController::SetHeight(float value) {
    _height = Checked("height", value, 0);
    ShapeChanged();
}
void CharacterController::SetCenter(Vector3 value) {
    Checked("center", value.x, -INFINITY);
    Checked("center", value.y, -INFINITY);
    Checked("center", value.z, -INFINITY);
    _center = value;
    ShapeChanged();
}
// Step offset, skin width and slope limit are not part of shape(), so their setters leave the
// shape version alone.
void CharacterController::SetStepOffset(float value) {
    _stepOffset = Checked("stepOffset", value, 0);
}
void CharacterController::SetSkinWidth(float value) {
    _skinWidth = Checked("skinWidth", value, 0);
}
void CharacterController::SetSlopeLimit(float value) {
    _slopeLimit = Checked("slopeLimit", value, 0, 90);
}

void CharacterController::SetIsTrigger(bool value) {
    if (value) throw std::logic_error("A CharacterController cannot be a trigger ('" + objectName() + "').");
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = _center;
    s.radius = _radius;
    s.height = _height;
    s.direction = 1;
    s.upright = true;
    return s;
}

namespace {

struct Ground {
    bool found = false;
    float contactHeight = 0;
};

// Whether a downward hit of the capsule whose centre was at `center` at the hit is something to
// stand on: a walkable surface, or the edge of one under the lower hemisphere (a rounded bottom
// resting on a step's or a ledge's corner).
bool StandsOn(PhysicsWorld& world, detail::ColliderEntry& self, const PhysicsWorld::SweepHit& hit, Vector3 center,
              float walkable) {
    if (!hit.hit || hit.normal.y <= 0) return false;
    if (hit.normal.y >= walkable) return true;
    // Only the lower hemisphere can rest on an edge: a contact level with its centre or higher is
    // against the capsule's side.
    if (hit.point.y >= center.y - self.halfSegment) return false;
    Vector3 away(hit.point.x - center.x, 0, hit.point.z - center.z);
    // A contact straight below the centre gives no horizontal direction to probe in, and
    // normalizing a zero vector would be meaningless.
    if (away.sqrMagnitude() < 1e-10f) return false;
    away = away.normalized();
    // The hit normal at a corner is slanted, so the surface behind it is asked instead: the probe
    // starts 0.01 further out from the capsule's axis and 0.05 above the contact, and that
    // surface's own normal decides.
    const auto below = world.CharacterGroundBelow(self, hit.point + away * 0.01f + Vector3::up() * 0.05f, 0.1f);
    return below && below->y >= walkable;
}

}  // namespace

// Serial 0 marks an empty cache. The early returns for a missing or invalid entry store nothing,
// so the next call tries again.
bool CharacterController::isGrounded() const {
    if (!entry()) return false;
    const uint64_t serial = transform().writeSerial();
    if (serial == _groundedSerial) return _grounded;
    PhysicsWorld& world = PhysicsWorld::Current();
    world.SyncTransforms();
    if (!entry()->valid) return false;
    const Vector3 center = world.CenterOf(*entry());
    // The small allowance lets a slope exactly at the limit count as walkable despite rounding: 45
    // degrees gives about 0.7071 - 0.0001 = 0.7070.
    const float walkable = std::cos(_slopeLimit * Mathf::Deg2Rad) - 1e-4f;
    // Starting one skin width up and ending one below finds ground on either side of the capsule's
    // bottom; with 0.08 the sweep covers 0.16.
    const Vector3 from = center + Vector3::up() * _skinWidth;
    const auto probe = world.SweepCharacter(*entry(), from, center - Vector3::up() * _skinWidth);
    _grounded = probe.hit && StandsOn(world, *entry(), probe, from + Vector3::down() * probe.distance, walkable);
    _groundedSerial = serial;
    return _grounded;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!entry()) return CollisionFlags::None;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        throw std::invalid_argument("CharacterController motion must be finite, got " + motion.ToString());
    PhysicsWorld& world = PhysicsWorld::Current();
    world.SyncTransforms();
    if (!entry() || !entry()->valid) return CollisionFlags::None;
    detail::ColliderEntry& self = *entry();
    // Asked before anything moves, because it decides further down whether this move may step up.
    const bool wasGrounded = isGrounded();
    const Vector3 start = world.CenterOf(self);
    const float walkable = std::cos(_slopeLimit * Mathf::Deg2Rad) - 1e-4f;

    Vector3 origin = start;
    // Leaving one collider can push the capsule into another, so the penetration is measured again
    // after each push, up to the limit. The zero test also keeps normalized() from getting a zero
    // vector.
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        const Vector3 push = world.CharacterPenetration(self, origin);
        if (push.sqrMagnitude() == 0) break;
        origin += push + push.normalized() * kContactGap;
    }
    // Taken after the push-out, so step heights are measured from where the capsule really sets
    // off.
    const float startBottom = origin.y - self.halfSegment - self.radius;

    const Vector3 sideways(motion.x, 0, motion.z);
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);

    struct Result {
        Vector3 pos;
        CollisionFlags flags = CollisionFlags::None;
        bool landed = false;
        float contactHeight = 0;
    };
    // Works on its own copy of the position and writes nothing to the world, so it can be run a
    // second time from the same origin.
    auto attempt = [&](float stepUp) {
        Result r{origin};
        Vector3& pos = r.pos;
        float stepRise = 0;
        if (stepUp + up > 0) {
            const Vector3 lift = Vector3::up() * (stepUp + up);
            const auto ceiling = world.SweepCharacter(self, pos, pos + lift);
            const float rise = ceiling.hit ? std::max(0.0f, ceiling.distance - kContactGap) : stepUp + up;
            // Touching a ceiling during the step's lift alone is not reported; the caller must
            // have asked for upward motion.
            if (ceiling.hit && up > 0) r.flags |= CollisionFlags::Above;
            // Only the step's share of the rise is taken back by the drop. With a step of 0.3 and
            // upward motion of 0.1, a free lift of 0.4 gives back 0.3 and keeps 0.1.
            stepRise = std::min(rise, stepUp);
            pos.y += rise;
        }

        Vector3 target = pos + sideways;
        for (int i = 0; i < kSlideIterations; ++i) {
            const Vector3 delta = target - pos;
            const float length = delta.magnitude();
            if (length < 1e-6f) break;
            const auto hit = world.SweepCharacter(self, pos, target);
            if (!hit.hit) {
                pos = target;
                break;
            }
            pos += delta * (hit.distance / length);
            const Vector3 n = hit.normal;
            pos += n * kContactGap;
            if (n.y >= walkable)
                r.flags |= CollisionFlags::Below;
            else if (n.y < -0.1f)
                r.flags |= CollisionFlags::Above;
            else
                r.flags |= CollisionFlags::Sides;
            Vector3 plane = n;
            // A surface too steep to walk on is treated as a vertical wall, since sliding along
            // its real plane would turn sideways motion into climbing. A nearly vertical normal
            // has no usable level part and is kept as it is.
            if (n.y < walkable) {
                const Vector3 level(n.x, 0, n.z);
                if (level.sqrMagnitude() > 1e-8f) plane = level.normalized();
            }
            Vector3 remaining = target - pos;
            // Removes the part that goes into the plane: (1, 0, 0) left against a wall with normal
            // (-0.6, 0, 0.8) becomes (0.64, 0, 0.48).
            remaining -= plane * Vector3::Dot(remaining, plane);
            target = pos + remaining;
        }

        // Down, looking a little further than the fall so that ending on the ground counts as
        // landing: ground stops the fall; a steep surface lets the rest slide off along it.
        Vector3 fall = Vector3::down() * (stepRise + down);
        for (int i = 0; i < kSlideIterations && fall.sqrMagnitude() > 1e-12f; ++i) {
            const float length = fall.magnitude();
            const Vector3 direction = fall / length;
            const auto hit = world.SweepCharacter(self, pos, pos + direction * (length + 2 * kContactGap));
            if (!hit.hit) {
                pos += fall;
                break;
            }
            // The sweep looks 0.002 past the fall, but the capsule never moves beyond the fall
            // itself. For a fall of 0.1 and a hit at 0.1015 it moves the full 0.1 and still sees
            // the ground.
            const Vector3 reached = pos + direction * std::min(length, std::max(0.0f, hit.distance - kContactGap));
            const Vector3 atHit = pos + direction * hit.distance;
            fall -= reached - pos;
            pos = reached;
            if (StandsOn(world, self, hit, atHit, walkable)) {
                r.flags |= CollisionFlags::Below;
                r.landed = true;
                r.contactHeight = hit.point.y;
                break;
            }
            r.flags |= CollisionFlags::Sides;
            pos += hit.normal * kContactGap;
            // What is left of the fall now runs along the steep surface, so the next pass sweeps
            // in that slanted direction.
            fall -= hit.normal * Vector3::Dot(fall, hit.normal);
        }
        return r;
    };

    const float stepUp = wasGrounded && sideways.sqrMagnitude() > 0 ? _stepOffset : 0.0f;
    Result result = attempt(stepUp);
    // A stepped move that did not end higher is kept even without landing, as when walking off a
    // ledge. One that rose must have landed within reach: from a bottom at 0 with an offset of
    // 0.3, a contact at 0.25 stands and one at 0.35 is retried.
    if (stepUp > 0 && result.pos.y > origin.y + 1e-4f &&
        (!result.landed || result.contactHeight > startBottom + _stepOffset + 1e-3f))
        result = attempt(0);  // what it went up onto is no step: move at the height it had

    world.PlaceCharacter(self, result.pos);
    Transform& t = transform();
    // Moved by the displacement rather than set to the result, because the capsule's centre need
    // not be the object's position.
    t.SetPosition(t.position() + (result.pos - start));
    world.SyncCollider(self);
    const float dt = Time::deltaTime();
    _velocity = dt > 0 ? (result.pos - start) / dt : Vector3::zero();
    _flags = result.flags;
    // Forces a fresh probe at the final position; later calls reuse its answer until the transform
    // is written again.
    _groundedSerial = 0;
    isGrounded();
    return result.flags;
}

void CharacterController::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    visitor("radius", _radius);
    visitor("height", _height);
    visitor("center", _center);
    visitor("stepOffset", _stepOffset);
    visitor("skinWidth", _skinWidth);
    visitor("slopeLimit", _slopeLimit);
    if (visitor.mode() != FieldVisitor::Mode::Read && visitor.mode() != FieldVisitor::Mode::Apply) return;
    // Values that arrive from a file bypass the setters: refuse the unusable ones here.
    const CharacterController defaults;
    // The fallbacks come from a default-constructed controller, so they follow the initializers in
    // the class.
    auto keep = [&](const char* field, float& value, const float fallback, float low, float high) {
        if (std::isfinite(value) && value >= low && value <= high) return;
        Log::Error("CharacterController on '" + objectName() + "' has an unusable " + field + " " +
                   std::to_string(value) + "; it uses " + std::to_string(fallback) + ".");
        value = fallback;
    };
    keep("radius", _radius, defaults._radius, 0, INFINITY);
    keep("height", _height, defaults._height, 0, INFINITY);
    keep("stepOffset", _stepOffset, defaults._stepOffset, 0, INFINITY);
    keep("skinWidth", _skinWidth, defaults._skinWidth, 0, INFINITY);
    keep("slopeLimit", _slopeLimit, defaults._slopeLimit, 0, 90);
    if (isTrigger()) {
        Log::Error("CharacterController on '" + objectName() + "' cannot be a trigger; it stays solid.");
        // SetIsTrigger cannot do this here: the override refuses true and ignores false without
        // touching the flag.
        ClearTriggerFlag();
    }
    ShapeChanged();
}

}  // namespace platform
