#pragma once
// RectTransform: the rectangle of a UI object, placed inside its parent's rectangle by anchors,
// a pivot, an anchored position and a size delta. It sits beside the object's Transform (every
// scene object has one) and drives that Transform's local x and y; z, rotation and scale stay the
// Transform's own. Geometry is in the parent's local units; a parent without a RectTransform counts
// as an empty rectangle at its origin. The component has no behaviour of its own besides
// placement; disabling it changes nothing.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {
class FieldVisitor;
class Transform;
}  // namespace platform

namespace platform::ui {

class RectTransform final : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    // localPosition.xy = anchor reference + anchoredPosition, where the anchor reference is
    // parentRect.min + parentRect.size * lerp(anchorMin, anchorMax, pivot).
    // Decision: the anchored position is what the rectangle keeps: when the parent's rectangle
    // changes, or the object is put under another parent with its local position kept, the
    // Transform's local x and y follow the anchored position. When code writes the Transform's local
    // position itself (or a re-parenting keeps the world position), the anchored position is derived
    // from it at the next read or frame. A new RectTransform places its object by its own fields when
    // its object first becomes active (or at the first read), so loaded and copied rectangles keep
    // their anchored place.
    Vector2 anchoredPosition() const;
    // size = parentSize * (anchorMax - anchorMin) + sizeDelta.
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 pivot() const { return _pivot; }
    // The corners' distances from the anchors: offsetMin = anchoredPosition - sizeDelta * pivot,
    // offsetMax = anchoredPosition + sizeDelta * (1 - pivot); setting either moves that edge only.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    // Decision: changing the size, anchors or pivot re-places the child rectangles at once, so
    // corners read right after a change are current. Changing the pivot keeps the anchored position
    // (the rectangle moves), as code changes do.
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetPivot(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in the object's own local units, relative to the pivot: (-pivot * size, size).
    Rect rect() const;
    // Decision: corners run clockwise from the bottom left: bottom left, top left, top right, bottom
    // right. World corners of an object under a screen-space canvas are screen pixels.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets the size along an axis, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent at `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent object's RectTransform, or null.
    RectTransform* parentRectTransform() const;
    // The RectTransform of an object, or null.
    static RectTransform* Of(const SceneObject& object);
    static RectTransform* Of(const Transform& transform);

    // Brings the Transform and this rectangle in line (see anchoredPosition); then every
    // child rectangle. The UI module calls it each frame; code rarely needs it.
    void SyncSubtree();

    RectTransform();
    ~RectTransform() override;
    void OnCreate() override { Sync(); }
    void OnDestroy() override;

    static void VisitFields(RectTransform& r, FieldVisitor& v);

    // Internal: the UI pass's bookkeeping for this rectangle (UiRuntime.h).
    struct PassState {
        uint64_t seenSerial = UINT64_MAX;  // the Transform's writeSerial when the pass last looked
        bool layoutDirty = true;           // its layout must run again
        Vector2 layoutSize{-1, -1};        // as a layout root: its size when last laid out
        uint64_t layoutGeneration = 0;     // as a layout root: the pass's generation then
    };
    PassState& passState() const { return _pass; }

private:
    friend class RectTransformUtility;
    // Reads an outside change of the Transform's local position, then writes the placement.
    void Sync() const;
    void Place() const;
    Vector2 AnchorReference() const;
    Vector2 ParentSize() const;
    // After a change of size, anchors or pivot: this and every child rectangle.
    void Changed();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector3 _written{0, 0, 0};
    mutable bool _placed = false;
    // The parent's rectangle as last looked up, valid while the parent and the generation hold.
    mutable const Transform* _cachedParent = nullptr;
    mutable RectTransform* _cachedParentRect = nullptr;
    mutable uint64_t _cachedGeneration = 0;
    const SceneObject* _foundAs = nullptr;  // the key under which Of() keeps this one
    // rect() as last computed, valid while the sizes, the rectangles and the Transform's place hold.
    mutable Rect _rect;
    mutable uint64_t _rectSizeGeneration = 0, _rectGeneration = 0, _rectSerial = UINT64_MAX;
    // What hit tests need of the Transform, valid while its writeSerial holds.
    mutable Matrix4x4 _worldToLocal;
    mutable Vector3 _origin, _normal;
    mutable uint64_t _placementSerial = UINT64_MAX;
    mutable PassState _pass;
};

// Screen points and rectangles of objects under screen-space canvases (whose world space is
// the screen in pixels, origin bottom left).
class RectTransformUtility {
public:
    // True when the screen point falls inside the rectangle (half-open, as Rect::Contains).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The screen point in the rectangle's local units (relative to its pivot); false when the
    // rectangle's plane is edge-on to the screen.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
};

}  // namespace platform::ui
