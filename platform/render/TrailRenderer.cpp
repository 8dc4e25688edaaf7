/*
 * Records where a moving object has been as timed points and turns them into a line from its
 * current position back to the oldest point. Sample adds and expires points, and RibbonPoints and
 * bounds read them without changing them. Times passed to Sample must come from one clock, since
 * age is the difference from the stored birth time.
 */
#include "platform/render/TrailRenderer.h"

#include <stdexcept>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

TrailRenderer::TrailRenderer() {
    // This list is in addition to the one the Renderer constructor has already joined.
    detail::ListOf<TrailRenderer>().Add(this);
}

TrailRenderer::~TrailRenderer() {
    detail::ListOf<TrailRenderer>().Remove(this);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("The trail of '" + objectName() + "' has no point " + std::to_string(index) +
                                " (it has " + std::to_string(positionCount()) + ")");
    return _points[static_cast<size_t>(index)].position;
}

void TrailRenderer::Sample(double now) {
    // Expiry comes before the emitting check, so a trail that has stopped still fades out. With
    // time 5, a point born at 2 survives at 7 and goes just after.
    std::erase_if(_points, [&](const Point& p) { return now - p.born > static_cast<double>(time); });
    if (!emitting || !isDrawable()) return;
    Vector3 here = transform().position();
    // An empty trail takes its first point at once, without any movement.
    if (_points.empty() || Vector3::Distance(_points.back().position, here) >= minVertexDistance)
        _points.push_back({here, now});
}

std::vector<Vector3> TrailRenderer::RibbonPoints() const {
    std::vector<Vector3> out;
    if (!ownerOrNull()) return out;
    Vector3 head = transform().position();
    out.push_back(head);
    // Walks from newest to oldest. A point just sampled coincides with the head, and the distance
    // test drops it to avoid a zero-length segment.
    for (size_t i = _points.size(); i-- > 0;)
        if (Vector3::Distance(_points[i].position, out.back()) > 1e-5f) out.push_back(_points[i].position);
    return out;
}

Bounds TrailRenderer::bounds() const {
    std::vector<Vector3> points = RibbonPoints();
    if (points.empty()) return {};
    Bounds b(points[0], Vector3::zero());
    for (const Vector3& p : points) b.Encapsulate(p);
    // The points only trace the centre line, so the box is widened by the larger end width.
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

void TrailRenderer::VisitFields(TrailRenderer& t, FieldVisitor& v) {
    v("time", t.time);
    v("startWidth", t.startWidth);
    v("endWidth", t.endWidth);
    v("minVertexDistance", t.minVertexDistance);
    v("emitting", t.emitting);
    v("colorGradient", t.colorGradient);
}

}  // namespace platform
