#pragma once
// TrailRenderer: a ribbon behind a moving object. While emitting, the frame step records the
// object's position whenever it has moved at least minVertexDistance from the last point; a
// point lives `time` seconds (scaled time). The ribbon runs from the object's current position
// (the head) through the points to the oldest (the tail), facing the camera; width goes from
// startWidth at the head to endWidth at the tail and the colour follows colorGradient from head
// (0) to tail (1). It draws with its first material slot (a white "Transparent" material when
// the slot is empty). Clear drops every point, for objects that jump (pooled objects).
#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

namespace platform {

class FieldVisitor;

class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time = 5;
    float startWidth = 1;
    float endWidth = 0;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    Gradient colorGradient;

    void Clear() { _points.clear(); }
    int positionCount() const { return static_cast<int>(_points.size()); }
    // Oldest first; std::out_of_range for a bad index.
    Vector3 GetPosition(int index) const;
    // Records and ages points at time `now` (the frame step calls this).
    void Sample(double now);
    // Head first: the current position, then the recorded points newest to oldest.
    std::vector<Vector3> RibbonPoints() const;
    Bounds bounds() const override;

    // Its own fields; the Renderer table (registered as its base) covers the slots.
    static void VisitFields(TrailRenderer& trail, FieldVisitor& visitor);

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> _points;  // oldest first
};

}  // namespace platform
