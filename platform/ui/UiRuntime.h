#pragma once
// Internal: the UI module's per-frame work and its lists of live components.
// - Components add themselves to their list when constructed and leave it when freed; users
//   check IsAlive and their object's activity.
// - UpdateCanvases: root canvases take the screen size and their scalers' factors, every
//   rectangle is placed, layout runs. Done in the UI event step and again before drawing; each
//   part only when something it reads changed since it last ran (see the serials below).
// - DrawList: every graphic to draw this frame, in drawing order (see Canvas.h), with the alpha
//   of its groups and whether its canvas takes hits; kept until something it reads changes. The
//   particle systems beneath a canvas take their place in it after the graphics of their object
//   (before its children); whether one is enabled and what it holds is read when the batch fills.
// - Borrowed: the per-frame lists of the pass reuse their storage from frame to frame.
//
// Change tracking. The UI's components report their own changes; what happens to the hierarchy
// (parents, sibling order, activity) shows in Transform::hierarchySerial, code's writes of
// positions in each Transform's writeSerial.
// - DrawChanged: anything the draw list reads (a graphic, canvas, alpha group or hit tester
//   enabled, added or removed; a canvas's sorting; a group's alpha or raycast blocking).
// - CanvasChanged: a canvas added or removed (nearest and root canvases are looked up again).
// - LayoutChanged(rect): something the layout reads of that rectangle's object changed (its size,
//   anchors, pivot or position; a text, image, layout element, group or fitter on it). Layout
//   rebuilds a root only when its tree holds such a rectangle or the root's size changed.
// - SizeChanged: a rectangle's size, anchors or pivot changed (cached rectangles are stale).
#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"

namespace platform {
class ParticleSystem;
class UiBatch;
}  // namespace platform

namespace platform::ui {
class Canvas;
class Graphic;
class RectTransform;
}  // namespace platform::ui

namespace platform::ui::detail {

template <class T>
class Live {
public:
    static void Add(T* item) { items().push_back(item); }
    static void Remove(T* item) {
        auto& v = items();
        auto it = std::find(v.begin(), v.end(), item);
        if (it != v.end()) v.erase(it);
    }
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

// Storage a pass borrows from a spare kept between frames and gives back when it ends, so that a
// steady frame reuses the spare's capacity instead of allocating. A nested pass (a callback that
// runs the same pass while the outer one holds the spare) borrows an empty one of its own and so
// never clobbers the outer pass's contents (the outer one's storage is the one kept). Callers clear
// or overwrite the contents before use.
template <class T>
class Borrowed {
public:
    explicit Borrowed(T& spare) : _spare(spare), _value(std::exchange(spare, T{})) {}
    ~Borrowed() { _spare = std::move(_value); }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    T& operator*() { return _value; }
    T* operator->() { return &_value; }

private:
    T& _spare;
    T _value;
};

// The component of a final type T on an object, or null: a type comparison, much cheaper than
// the dynamic_cast of GetComponent, for the lookups the UI makes per object and frame.
// The first component is always the Transform, so the search starts after it.
template <class T>
T* FindFinal(const SceneObject& object) {
    const auto& components = object.components();
    for (size_t i = 1; i < components.size(); ++i) {
        Component* p = components[i].get();
        if (p->IsAlive() && typeid(*p) == typeid(T)) return static_cast<T*>(p);
    }
    return nullptr;
}

// Changes whenever a RectTransform is made, destroyed or freed, so cached look-ups of
// rectangles know when to look again.
uint64_t& RectGeneration();

uint64_t& DrawSerial();
inline void DrawChanged() {
    ++DrawSerial();
}
uint64_t& CanvasGeneration();
inline void CanvasChanged() {
    ++CanvasGeneration();
    ++DrawSerial();
}
uint64_t& LayoutSerial();
void LayoutChanged(RectTransform* rect);
uint64_t& SizeGeneration();
inline void SizeChanged() {
    ++SizeGeneration();
}
// Whether the layout of the rectangle's object must run again; cleared when its root rebuilds.
bool& LayoutDirty(RectTransform& rect);

// A graphic, or a particle system drawn in the graphics' place (graphic null; never hittable).
struct DrawItem {
    Graphic* graphic;
    Canvas* canvas;  // the nearest canvas
    float alpha;     // of the groups above, times nothing else
    bool hittable;   // the nearest canvas has an enabled hit tester
    ParticleSystem* particles = nullptr;
};

void UpdateCanvases();
// Every layout root (see LayoutRebuilder.h) that is due, outer ones first.
void RunLayout();
// Every layout root rebuilds at the next pass (a canvas's scale changed, a layout component was
// enabled or disabled).
void ForceLayout();
// Fills `out` (cleared first) with the draw list.
void DrawList(std::vector<DrawItem>& out);
void FillBatch(UiBatch& batch);
// True when the particle system lies beneath a canvas (the UI pass draws it, no camera does).
bool UnderCanvas(const ParticleSystem& system);
void ResetDefaultFont();
void ResetDefaultMaterial();

}  // namespace platform::ui::detail
