#pragma once
// Internal: the UI module's per-frame work and its lists of live components.
// - Components add themselves to their list when constructed and leave it when freed; users
//   check IsAlive and their object's activity.
// - UpdateCanvases: root canvases take the screen size and their scalers' factors, every
//   rectangle is placed, layout runs. Done in the UI event step and again before drawing.
// - DrawList: every graphic to draw this frame, in drawing order (see Canvas.h), with the alpha
//   of its groups and whether its canvas takes hits.
#include <algorithm>
#include <vector>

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

struct DrawItem {
    Graphic* graphic;
    Canvas* canvas;  // the nearest canvas
    float alpha;     // of the groups above, times nothing else
    bool hittable;   // the nearest canvas has an enabled hit tester
};

void UpdateCanvases();
std::vector<DrawItem> DrawList();
void FillBatch(UiBatch& batch);
void ResetDefaultFont();

}  // namespace platform::ui::detail
