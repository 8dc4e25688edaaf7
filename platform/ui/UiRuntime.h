#pragma once
// Internal: the UI module's per-frame work and its lists of live components.
// - Components add themselves to their list when constructed and leave it when freed; users
//   check IsAlive and their object's activity.
// - UpdateCanvases: root canvases take the screen size and their scalers' factors, every
//   rectangle is placed, layout runs. Done in the UI event step and again before drawing.
// - DrawList: every graphic to draw this frame, in drawing order (see Canvas.h), with the alpha
//   of its groups and whether its canvas takes hits.
#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/SceneObject.h"

namespace platform {
class UiBatch;
}

namespace platform::ui {
class Canvas;
class Graphic;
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

struct DrawItem {
    Graphic* graphic;
    Canvas* canvas;  // the nearest canvas
    float alpha;     // of the groups above, times nothing else
    bool hittable;   // the nearest canvas has an enabled hit tester
};

void UpdateCanvases();
// Every layout root (see LayoutRebuilder.h), outer ones first.
void RunLayout();
std::vector<DrawItem> DrawList();
void FillBatch(UiBatch& batch);
void ResetDefaultFont();
void ResetDefaultMaterial();

}  // namespace platform::ui::detail
