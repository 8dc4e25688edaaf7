#include "platform/ui/UiRuntime.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui::detail {

namespace {

template <class T>
bool Same(T a, T b) {
    return a.x == b.x && a.y == b.y;
}

// Drives a root canvas's rectangle to the screen.
void DriveRoot(Canvas& canvas, SceneObject& owner) {
    if (auto* scaler = owner.GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Apply();
    RectTransform* rt = RectTransform::Of(owner);
    if (!rt) rt = owner.AddComponent<RectTransform>();
    float scale = canvas.scaleFactor();
    Vector2 screen(float(Screen::width()), float(Screen::height()));
    Vector2 size = screen / scale;
    if (!Same(rt->anchorMin(), Vector2::zero())) rt->SetAnchorMin(Vector2::zero());
    if (!Same(rt->anchorMax(), Vector2::zero())) rt->SetAnchorMax(Vector2::zero());
    if (!Same(rt->pivot(), Vector2(0.5f, 0.5f))) rt->SetPivot(Vector2(0.5f, 0.5f));
    if (!Same(rt->sizeDelta(), size)) rt->SetSizeDelta(size);
    if (!Same(rt->anchoredPosition(), screen / 2)) rt->SetAnchoredPosition(screen / 2);
    Transform& t = owner.transform();
    Vector3 s = t.localScale();
    if (s.x != scale || s.y != scale || s.z != scale) t.SetLocalScale(Vector3(scale, scale, scale));
    Quaternion q = t.localRotation();
    if (q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1) t.SetLocalRotation(Quaternion::identity());
    rt->SyncSubtree();
}

std::vector<Canvas*> LiveRootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Live<Canvas>::items()) {
        SceneObject* owner = c->ownerOrNull();
        if (!c->IsAlive() || !owner || !owner->IsAlive() || !owner->activeInHierarchy()) continue;
        if (c->isRootCanvas()) roots.push_back(c);
    }
    return roots;
}

struct Unit {
    Canvas* canvas;
    int order;
    std::vector<DrawItem> items;
};

// What the drawing walk needs of one object, gathered from the lists of live components (so the
// walk does no type tests).
struct ObjectUi {
    std::vector<Graphic*> graphics;  // in component order
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    std::vector<CanvasGroup*> groups;
};

template <class T>
size_t PositionOf(const SceneObject& object, const T* component) {
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == component) return i;
    return components.size();
}

struct Walker {
    std::vector<Unit> units;
    std::unordered_map<const SceneObject*, ObjectUi> byObject;

    Walker() {
        auto live = [](const Component* c) { return c->IsAlive() && c->ownerOrNull(); };
        for (Graphic* g : Live<Graphic>::items())
            if (live(g)) byObject[g->ownerOrNull()].graphics.push_back(g);
        for (Canvas* c : Live<Canvas>::items())
            if (live(c)) {
                ObjectUi& p = byObject[c->ownerOrNull()];
                if (!p.canvas || PositionOf(*c->ownerOrNull(), c) < PositionOf(*c->ownerOrNull(), p.canvas))
                    p.canvas = c;
            }
        for (GraphicRaycaster* r : Live<GraphicRaycaster>::items())
            if (live(r)) {
                ObjectUi& p = byObject[r->ownerOrNull()];
                if (!p.raycaster || PositionOf(*r->ownerOrNull(), r) < PositionOf(*r->ownerOrNull(), p.raycaster))
                    p.raycaster = r;
            }
        for (CanvasGroup* g : Live<CanvasGroup>::items())
            if (live(g) && g->enabled()) byObject[g->ownerOrNull()].groups.push_back(g);
        for (auto& [object, p] : byObject)
            if (p.graphics.size() > 1)
                std::sort(p.graphics.begin(), p.graphics.end(), [object = object](Graphic* a, Graphic* b) {
                    return PositionOf(*object, a) < PositionOf(*object, b);
                });
    }

    // Visits `object` within unit `unit`; `start` marks the unit's own canvas object.
    void Walk(SceneObject& object, size_t unit, Canvas* nearest, float alpha, bool raycasts, bool start) {
        if (!object.IsAlive() || !object.activeInHierarchy()) return;
        static const ObjectUi nothing;
        auto it = byObject.find(&object);
        const ObjectUi& p = it != byObject.end() ? it->second : nothing;
        float groupAlpha = 1;
        bool groupRaycasts = true, ignoreParents = false;
        for (CanvasGroup* group : p.groups) {
            groupAlpha *= group->alpha();
            groupRaycasts = groupRaycasts && group->blocksRaycasts();
            ignoreParents = ignoreParents || group->ignoreParentGroups();
        }
        if (p.canvas) {
            if (!p.canvas->enabled()) return;
            if (!start && p.canvas->overrideSorting()) {
                // Its own unit, drawn by its own sorting order.
                units.push_back({p.canvas, p.canvas->sortingOrder(), {}});
                Walk(object, units.size() - 1, nearest, alpha, raycasts, true);
                return;
            }
            nearest = p.canvas;
        }
        alpha = ignoreParents ? groupAlpha : alpha * groupAlpha;
        raycasts = ignoreParents ? groupRaycasts : raycasts && groupRaycasts;
        bool hittable = raycasts && nearest && RaycasterOf(*nearest);
        for (Graphic* g : p.graphics)
            if (g->isActiveAndEnabled()) units[unit].items.push_back({g, nearest, alpha, hittable});
        auto children = object.transform().children();
        for (Transform* child : children) Walk(*child->ownerOrNull(), unit, nearest, alpha, raycasts, false);
    }

    bool RaycasterOf(const Canvas& canvas) const {
        auto it = byObject.find(canvas.ownerOrNull());
        return it != byObject.end() && it->second.raycaster && it->second.raycaster->enabled();
    }
};

}  // namespace

void UpdateCanvases() {
    for (Canvas* canvas : LiveRootCanvases()) {
        Ref<Canvas> keep(canvas);
        if (canvas->IsAlive() && canvas->ownerOrNull()) DriveRoot(*canvas, *canvas->ownerOrNull());
    }
    RunLayout();
}

std::vector<DrawItem> DrawList() {
    Walker walker;
    for (Canvas* canvas : LiveRootCanvases()) {
        SceneObject& owner = *canvas->ownerOrNull();
        walker.units.push_back({canvas, canvas->sortingOrder(), {}});
        Transform* parent = owner.transform().parent();
        float alpha = parent ? CanvasGroup::InheritedAlpha(*parent->ownerOrNull()) : 1.0f;
        bool raycasts = parent ? CanvasGroup::AllowsRaycasts(*parent->ownerOrNull()) : true;
        walker.Walk(owner, walker.units.size() - 1, nullptr, alpha, raycasts, true);
    }
    std::stable_sort(walker.units.begin(), walker.units.end(),
                     [](const Unit& a, const Unit& b) { return a.order < b.order; });
    std::vector<DrawItem> out;
    for (Unit& unit : walker.units) out.insert(out.end(), unit.items.begin(), unit.items.end());
    return out;
}

void FillBatch(UiBatch& batch) {
    UpdateCanvases();
    std::vector<UiVertex> vertices;
    for (const DrawItem& item : DrawList()) {
        Graphic& g = *item.graphic;
        g.SetDrawCanvas(item.canvas);
        Color tint = g.tint();
        float alpha = item.alpha * tint.a;
        if (alpha <= 0) continue;
        const VertexHelper& mesh = g.GetMesh();
        if (mesh.indices().empty()) continue;
        const Matrix4x4& m = g.transform().localToWorldMatrix();
        vertices.clear();
        vertices.reserve(mesh.vertices().size());
        for (const UIVertex& v : mesh.vertices()) {
            Vector3 p = m.MultiplyPoint3x4(v.position);
            Color c = Color(v.color) * tint;
            c.a = Color(v.color).a * alpha;
            vertices.push_back({Vector2(p.x, p.y), Vector2(v.uv0.x, v.uv0.y), Color32(c)});
        }
        batch.AddTriangles(g.material(), g.mainTexture(), vertices, mesh.indices());
    }
}

}  // namespace platform::ui::detail
