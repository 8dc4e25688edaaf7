#include "platform/ui/UiRuntime.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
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
    LayoutRebuilder::Rebuild(*rt);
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

struct Walker {
    std::vector<Unit> units;

    // Visits `object` as part of unit `unit`; `start` marks the unit's own canvas object.
    void Walk(SceneObject& object, size_t unit, Canvas* nearest, float alpha, bool raycasts, bool start) {
        if (!object.IsAlive() || !object.activeInHierarchy()) return;
        Canvas* canvas = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        float groupAlpha = 1;
        bool groupRaycasts = true, ignoreParents = false;
        std::vector<Graphic*> graphics;
        for (const Ref<Component>& c : object.components()) {
            Component* p = c.get();
            if (!p->IsAlive()) continue;
            if (auto* g = dynamic_cast<Graphic*>(p)) {
                graphics.push_back(g);
            } else if (auto* cv = dynamic_cast<Canvas*>(p)) {
                if (!canvas) canvas = cv;
            } else if (auto* group = dynamic_cast<CanvasGroup*>(p)) {
                if (!group->enabled()) continue;
                groupAlpha *= group->alpha();
                groupRaycasts = groupRaycasts && group->blocksRaycasts();
                ignoreParents = ignoreParents || group->ignoreParentGroups();
            } else if (auto* r = dynamic_cast<GraphicRaycaster*>(p)) {
                if (!raycaster) raycaster = r;
            }
        }
        if (canvas) {
            if (!canvas->enabled()) return;
            if (!start && canvas->overrideSorting()) {
                // Its own unit, drawn by its own sorting order.
                units.push_back({canvas, canvas->sortingOrder(), {}});
                Walk(object, units.size() - 1, nearest, alpha, raycasts, true);
                return;
            }
            nearest = canvas;
        }
        alpha = ignoreParents ? groupAlpha : alpha * groupAlpha;
        raycasts = ignoreParents ? groupRaycasts : raycasts && groupRaycasts;
        bool hittable = raycasts && nearest && HasRaycaster(*nearest, canvas == nearest ? raycaster : nullptr);
        for (Graphic* g : graphics)
            if (g->isActiveAndEnabled()) units[unit].items.push_back({g, nearest, alpha, hittable});
        auto children = object.transform().children();
        for (Transform* child : children) Walk(*child->ownerOrNull(), unit, nearest, alpha, raycasts, false);
    }

    static bool HasRaycaster(Canvas& canvas, GraphicRaycaster* found) {
        if (found) return found->enabled();
        auto* r = canvas.ownerOrNull()->GetComponent<GraphicRaycaster>();
        return r && r->enabled();
    }
};

}  // namespace

void UpdateCanvases() {
    for (Canvas* canvas : LiveRootCanvases()) {
        Ref<Canvas> keep(canvas);
        if (canvas->IsAlive() && canvas->ownerOrNull()) DriveRoot(*canvas, *canvas->ownerOrNull());
    }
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
