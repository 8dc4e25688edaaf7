/*
 * Ties a collider component to the physics world, passes trigger events on to its object's
 * behaviours and listeners, and turns its shape into world-space triangles. Enabling adds it to
 * the world and disabling removes it; a set entry means it is in the world, and bounds, flag
 * changes and deliveries depend on that. Deliveries work on snapshots, so callbacks may add or
 * remove components, listeners and colliders. Triangles are built from what the subclass's shape()
 * returns, with the transform applied.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
// Raised before use, so the first collider made gets 1 and later ones get larger numbers.
uint64_t g_colliderOrder = 0;

// A sphere (segment 0) or capsule around `axis` as a latitude-longitude mesh in local space.
void AppendRoundShape(const Transform& t, Vector3 center, float radius, float halfSegment, int axis, bool upright,
                      std::vector<Vector3>& vertices, std::vector<int>& indices) {
    constexpr int kRings = 8;  // per hemisphere, poles included
    constexpr int kSegments = 12;
    const int base = static_cast<int>(vertices.size());
    const Vector3 worldCenter = t.TransformPoint(center);
    // An upright shape ignores the object's rotation, though its centre still moves with the full
    // transform. The radius and half segment arrive already scaled, so only rotation is applied to
    // the points.
    const Quaternion rotation = upright ? Quaternion::identity() : t.rotation();
    auto place = [&](float along, float r, float angle) {
        Vector3 local;
        const float a = r * std::cos(angle), b = r * std::sin(angle);
        // The three mappings are rotations of each other, so every winding stays outward.
        if (axis == 0)
            local = {along, b, a};
        else if (axis == 2)
            local = {b, a, along};
        else
            local = {a, along, b};
        vertices.push_back(worldCenter + rotation * local);
    };
    // Makes 18 rings from pole to pole. Rings 8 and 9 both use k = 8, the equator, once at each
    // end of the segment, and the band between them is the straight side. For a sphere those two
    // rings coincide and the band has no area.
    for (int ring = 0; ring <= 2 * kRings + 1; ++ring) {
        const bool top = ring <= kRings;
        const int k = top ? ring : ring - 1;
        const float polar = std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(2 * kRings);
        const float along = radius * std::cos(polar) + (top ? halfSegment : -halfSegment);
        for (int s = 0; s < kSegments; ++s)
            place(along, radius * std::sin(polar),
                  2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(kSegments));
    }
    for (int ring = 0; ring < 2 * kRings + 1; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            const int a = base + ring * kSegments + s;
            // The remainder joins segment 11 back to segment 0 and closes the ring.
            const int b = base + ring * kSegments + (s + 1) % kSegments;
            const int c = a + kSegments, d = b + kSegments;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
}
}  // namespace

Collider::Collider() : _creationOrder(++g_colliderOrder) {}

// Asks for the world without requiring one, since the collider may outlive it.
Collider::~Collider() {
    if (_entry)
        if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    if (_entry) PhysicsWorld::Current().TriggerFlagChanged(*this);
}

// Only counts the change; no physics shape is rebuilt here.
void Collider::ShapeChanged() {
    ++_shapeVersion;
}

// Entered runs after the collider has been added, so an override can count on that step being
// done.
void Collider::OnEnable() {
    PhysicsWorld::Current().AddCollider(*this);
    Entered();
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    // A delivery in progress may hold its own pointers to these listeners, so clearing the list
    // would not stop them; the flag does.
    for (const auto& listener : _listeners) listener->removed = true;
    _listeners.clear();
}

Bounds Collider::bounds() const {
    if (!_entry) return Bounds();
    return PhysicsWorld::Current().BoundsOf(*_entry);
}

// Walks from the collider's own object up to the root and takes the first active body, so the
// nearest one wins. Upright shapes never have one.
Rigidbody* Collider::attachedRigidbody() const {
    if (!ownerOrNull() || shape().upright) return nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->ownerOrNull()->components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

int Collider::AddTriggerListener(TriggerPhase phase, std::function<void(Collider&)> listener) {
    const int id = _nextListenerId++;
    _listeners.push_back(std::make_shared<Listener>(Listener{id, phase, std::move(listener)}));
    return id;
}

void Collider::RemoveTriggerListener(int id) {
    // The flag is set before erasing so that a delivery already under way skips this listener too.
    for (auto& listener : _listeners)
        if (listener->id == id) listener->removed = true;
    std::erase_if(_listeners, [id](const auto& l) { return l->id == id; });
}

// The scratch lists work as a stack: each delivery appends its snapshot and cuts the list back
// when done. If an outer one holds entries 0 to 2, a nested one starts at 3 and shrinks back to 3.
// Loops go by index because nested growth can move the storage.
void Collider::Deliver(TriggerPhase phase, Collider& other, DeliveryScratch& scratch) {
    SceneObject* owner = ownerOrNull();
    if (!owner) return;
    // Checked before each call, since the previous callback may have taken either collider out of
    // the world.
    auto stillMeets = [&] { return _entry && other._entry; };
    auto& components = scratch.components;
    const size_t firstComponent = components.size();
    for (const auto& component : owner->components())
        if (component->IsBehaviour()) components.push_back(component);
    const size_t componentEnd = components.size();
    bool met = true;
    for (size_t i = firstComponent; i < componentEnd && met; ++i) {
        auto& behaviour = static_cast<Behaviour&>(*components[i]);
        if (!behaviour.isActiveAndEnabled()) continue;
        met = stillMeets();
        if (!met) break;
        CallGuarded([&] {
            switch (phase) {
                case TriggerPhase::Enter:
                    behaviour.OnTriggerEnter(other);
                    break;
                case TriggerPhase::Stay:
                    behaviour.OnTriggerStay(other);
                    break;
                case TriggerPhase::Exit:
                    behaviour.OnTriggerExit(other);
                    break;
            }
        });
    }
    components.resize(firstComponent);
    // Once the pair has parted during the behaviour calls, the listeners are not told either.
    if (!met || _listeners.empty()) return;
    auto& listeners = scratch.listeners;
    const size_t firstListener = listeners.size();
    listeners.insert(listeners.end(), _listeners.begin(), _listeners.end());
    const size_t listenerEnd = listeners.size();
    for (size_t i = firstListener; i < listenerEnd; ++i) {
        Listener& listener = *listeners[i];
        if (listener.removed || listener.phase != phase) continue;
        if (!stillMeets()) break;
        CallGuarded([&] { listener.fn(other); });
    }
    listeners.resize(firstListener);
}

// Appends to the caller's lists, so several colliders can share them; base shifts this shape's
// indices past the vertices already there.
void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const ColliderShape s = shape();
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 absScale(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    const int base = static_cast<int>(vertices.size());
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // For example, corner 5 is binary 101: high x, low y, high z.
            for (int i = 0; i < 8; ++i) {
                const Vector3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
                vertices.push_back(t.TransformPoint(s.center + Vector3::Scale(corner, s.size)));
            }
            // Corner i has x from bit 0, y from bit 1, z from bit 2; faces wound clockwise seen from outside.
            static constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                                  {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
            for (const auto& face : kFaces)
                for (int corner : face) indices.push_back(base + corner);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 2, 3) becomes 1.5.
            AppendRoundShape(t, s.center, s.radius * std::max({absScale.x, absScale.y, absScale.z}), 0, 1, s.upright,
                             vertices, indices);
            break;
        case ColliderShape::Kind::Capsule: {
            if (s.direction < 0 || s.direction > 2) break;
            float across = 0;
            for (int i = 0; i < 3; ++i)
                if (i != s.direction) across = std::max(across, absScale[i]);
            const float r = s.radius * across;
            // Half the straight part: height 2 and radius 0.5 at scale 1 give 0.5. A capsule
            // shorter than its diameter is clamped to 0 and comes out as a sphere.
            const float half = std::max(0.0f, s.height * absScale[s.direction] * 0.5f - r);
            AppendRoundShape(t, s.center, r, half, s.direction, s.upright, vertices, indices);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const auto& local = *s.vertices;
            const auto& triangles = *s.indices;
            if (triangles.size() % 3 != 0) break;
            // All indices are checked before anything is appended, so a bad mesh leaves the
            // caller's lists untouched.
            for (int i : triangles)
                if (i < 0 || static_cast<size_t>(i) >= local.size()) return;
            for (const Vector3& v : local) vertices.push_back(t.TransformPoint(v));
            for (int i : triangles) indices.push_back(base + i);
            break;
        }
    }
}

// The box and capsule versions call this first and raise the version again after their own fields,
// so one read can advance it by two.
void Collider::VisitFields(FieldVisitor& visitor) {
    visitor("isTrigger", _isTrigger);
    if (visitor.mode() == FieldVisitor::Mode::Read || visitor.mode() == FieldVisitor::Mode::Apply) ShapeChanged();
}

}  // namespace platform
