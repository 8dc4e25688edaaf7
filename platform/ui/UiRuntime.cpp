#include "platform/ui/UiRuntime.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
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

// Drives a root canvas's rectangle to the screen; true when its scale changed (texts measure
// themselves in pixels of that scale).
bool DriveRoot(Canvas& canvas, SceneObject& owner) {
    if (auto* scaler = FindFinal<CanvasScaler>(owner); scaler && scaler->isActiveAndEnabled()) scaler->Apply();
    RectTransform* rt = RectTransform::Of(owner);
    if (!rt) rt = owner.AddComponent<RectTransform>();
    float scale = canvas.scaleFactor();
    Vector2 screen{float(Screen::width()), float(Screen::height())};
    Vector2 size = screen / scale;
    if (!Same(rt->anchorMin(), Vector2::zero())) rt->SetAnchorMin(Vector2::zero());
    if (!Same(rt->anchorMax(), Vector2::zero())) rt->SetAnchorMax(Vector2::zero());
    if (!Same(rt->pivot(), Vector2(0.5f, 0.5f))) rt->SetPivot(Vector2(0.5f, 0.5f));
    if (!Same(rt->sizeDelta(), size)) rt->SetSizeDelta(size);
    if (!Same(rt->anchoredPosition(), screen / 2)) rt->SetAnchoredPosition(screen / 2);
    Transform& t = owner.transform();
    Vector3 s = t.localScale();
    const bool rescaled = s.x != scale || s.y != scale || s.z != scale;
    if (rescaled) t.SetLocalScale(Vector3(scale, scale, scale));
    Quaternion q = t.localRotation();
    if (q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1) t.SetLocalRotation(Quaternion::identity());
    return rescaled;
}

// The live, active root canvases, in the order of the canvases' list.
void LiveRootCanvases(std::vector<Canvas*>& roots) {
    roots.clear();
    for (Canvas* c : Live<Canvas>::items()) {
        SceneObject* owner = c->ownerOrNull();
        if (!c->IsAlive() || !owner || !owner->IsAlive() || !owner->activeInHierarchy()) continue;
        if (c->isRootCanvas()) roots.push_back(c);
    }
}

struct Unit {
    Canvas* canvas = nullptr;
    int order = 0;
    std::vector<DrawItem> items;
};

// What the drawing walk needs of one object, gathered from the lists of live components (so the
// walk does no type tests).
struct ObjectUi {
    std::vector<Graphic*> graphics;  // in component order
    std::vector<ParticleSystem*> particles;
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

// The drawing walk over every root canvas. Its lists are kept from one walk to the next and only
// the leading entries (unitCount, owners.size()) belong to the current walk, so a steady frame
// reuses them all: objects are found by a binary search of the sorted owners rather than in a hash
// table of fresh nodes, and units are put in drawing order through a list of their indices.
struct Walker {
    std::vector<Unit> units;
    size_t unitCount = 0;
    std::vector<const SceneObject*> owners;  // sorted, unique
    std::vector<ObjectUi> objects;           // objects[i] is owners[i]'s
    std::vector<size_t> drawOrder;

    void Gather() {
        auto live = [](const Component* c) { return c->IsAlive() && c->ownerOrNull(); };
        unitCount = 0;
        owners.clear();
        for (Graphic* g : Live<Graphic>::items())
            if (live(g)) owners.push_back(g->ownerOrNull());
        for (Canvas* c : Live<Canvas>::items())
            if (live(c)) owners.push_back(c->ownerOrNull());
        for (GraphicRaycaster* r : Live<GraphicRaycaster>::items())
            if (live(r)) owners.push_back(r->ownerOrNull());
        for (CanvasGroup* g : Live<CanvasGroup>::items())
            if (live(g) && g->enabled()) owners.push_back(g->ownerOrNull());
        for (ParticleSystem* ps : platform::detail::ListOf<ParticleSystem>().items())
            if (live(ps)) owners.push_back(ps->ownerOrNull());
        std::sort(owners.begin(), owners.end());
        owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
        if (objects.size() < owners.size()) objects.resize(owners.size());
        for (size_t i = 0; i < owners.size(); ++i) {
            ObjectUi& p = objects[i];
            p.graphics.clear();
            p.particles.clear();
            p.canvas = nullptr;
            p.raycaster = nullptr;
            p.groups.clear();
        }

        for (Graphic* g : Live<Graphic>::items())
            if (live(g)) Find(g->ownerOrNull())->graphics.push_back(g);
        for (Canvas* c : Live<Canvas>::items())
            if (live(c)) {
                ObjectUi& p = *Find(c->ownerOrNull());
                if (!p.canvas || PositionOf(*c->ownerOrNull(), c) < PositionOf(*c->ownerOrNull(), p.canvas))
                    p.canvas = c;
            }
        for (GraphicRaycaster* r : Live<GraphicRaycaster>::items())
            if (live(r)) {
                ObjectUi& p = *Find(r->ownerOrNull());
                if (!p.raycaster || PositionOf(*r->ownerOrNull(), r) < PositionOf(*r->ownerOrNull(), p.raycaster))
                    p.raycaster = r;
            }
        for (CanvasGroup* g : Live<CanvasGroup>::items())
            if (live(g) && g->enabled()) Find(g->ownerOrNull())->groups.push_back(g);
        for (ParticleSystem* ps : platform::detail::ListOf<ParticleSystem>().items())
            if (live(ps)) Find(ps->ownerOrNull())->particles.push_back(ps);
        for (size_t i = 0; i < owners.size(); ++i) {
            ObjectUi& p = objects[i];
            if (p.graphics.size() > 1)
                std::sort(p.graphics.begin(), p.graphics.end(), [object = owners[i]](Graphic* a, Graphic* b) {
                    return PositionOf(*object, a) < PositionOf(*object, b);
                });
        }
    }

    // This walk's entry for `object`, or null when none of its components draws or groups.
    const ObjectUi* Find(const SceneObject* object) const {
        auto it = std::lower_bound(owners.begin(), owners.end(), object);
        if (it == owners.end() || *it != object) return nullptr;
        return &objects[static_cast<size_t>(it - owners.begin())];
    }
    ObjectUi* Find(const SceneObject* object) {
        return const_cast<ObjectUi*>(static_cast<const Walker&>(*this).Find(object));
    }

    size_t AddUnit(Canvas* canvas, int order) {
        if (unitCount == units.size()) units.emplace_back();
        Unit& unit = units[unitCount];
        unit.canvas = canvas;
        unit.order = order;
        unit.items.clear();
        return unitCount++;
    }

    // Visits `object` within unit `unit`; `start` marks the unit's own canvas object.
    void Walk(SceneObject& object, size_t unit, Canvas* nearest, float alpha, bool raycasts, bool start) {
        if (!object.IsAlive() || !object.activeInHierarchy()) return;
        static const ObjectUi nothing;
        const ObjectUi* found = Find(&object);
        const ObjectUi& p = found ? *found : nothing;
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
                Walk(object, AddUnit(p.canvas, p.canvas->sortingOrder()), nearest, alpha, raycasts, true);
                return;
            }
            nearest = p.canvas;
        }
        alpha = ignoreParents ? groupAlpha : alpha * groupAlpha;
        raycasts = ignoreParents ? groupRaycasts : raycasts && groupRaycasts;
        bool hittable = raycasts && nearest && RaycasterOf(*nearest);
        for (Graphic* g : p.graphics)
            if (g->isActiveAndEnabled()) units[unit].items.push_back({g, nearest, alpha, hittable});
        if (nearest)
            for (ParticleSystem* ps : p.particles) units[unit].items.push_back({nullptr, nearest, alpha, false, ps});
        // Nothing the walk calls runs a callback, so the child list cannot change under it.
        const std::vector<Transform*>& children = object.transform().children();
        for (size_t i = 0; i < children.size(); ++i)
            Walk(*children[i]->ownerOrNull(), unit, nearest, alpha, raycasts, false);
    }

    bool RaycasterOf(const Canvas& canvas) const {
        const ObjectUi* p = Find(canvas.ownerOrNull());
        return p && p->raycaster && p->raycaster->enabled();
    }

    // The units' items into `out`, by sorting order; units of one order keep their walk order.
    void Concatenate(std::vector<DrawItem>& out) {
        drawOrder.clear();
        for (size_t i = 0; i < unitCount; ++i) drawOrder.push_back(i);
        std::sort(drawOrder.begin(), drawOrder.end(), [this](size_t a, size_t b) {
            return units[a].order != units[b].order ? units[a].order < units[b].order : a < b;
        });
        out.clear();
        for (size_t i : drawOrder) out.insert(out.end(), units[i].items.begin(), units[i].items.end());
    }
};

// What the UI pass keeps between frames for its borrowed lists (see Borrowed).
struct Spares {
    std::vector<Canvas*> updateRoots;
    std::vector<Canvas*> drawRoots;
    Walker walker;
    std::vector<DrawItem> batchItems;
    std::vector<UiVertex> particleVertices;
    std::vector<uint32_t> particleIndices;
};

Spares& Spare() {
    static Spares spares;
    return spares;
}

// What the last placement walk and the last draw list were made from.
struct Seen {
    std::vector<Canvas*> roots;
    uint64_t hierarchy = 0, rects = 0;
    uint64_t drawHierarchy = 0, drawSerial = 0, drawRects = 0, drawParticles = 0;
    bool drawValid = false;
    std::vector<DrawItem> draw;
};

Seen& Last() {
    static Seen seen;
    return seen;
}

// True when a placement walk is due: a root canvas came or went, the hierarchy or the set of
// rectangles changed, or code wrote the place of a rectangle's Transform since the pass last looked.
bool PlacementStale(const std::vector<Canvas*>& roots) {
    Seen& last = Last();
    if (roots != last.roots || last.hierarchy != Transform::hierarchySerial() || last.rects != RectGeneration())
        return true;
    for (RectTransform* r : Live<RectTransform>::items()) {
        SceneObject* owner = r->ownerOrNull();
        if (owner && r->passState().seenSerial != owner->transform().writeSerial()) return true;
    }
    return false;
}

void MarkPlacementSeen(const std::vector<Canvas*>& roots) {
    Seen& last = Last();
    last.roots = roots;
    last.hierarchy = Transform::hierarchySerial();
    last.rects = RectGeneration();
    for (RectTransform* r : Live<RectTransform>::items())
        if (SceneObject* owner = r->ownerOrNull()) r->passState().seenSerial = owner->transform().writeSerial();
}

}  // namespace

void UpdateCanvases() {
    // Driving a root may run callbacks that add or remove canvases: the roots are a snapshot.
    Borrowed roots(Spare().updateRoots);
    LiveRootCanvases(*roots);
    bool rescaled = false;
    for (Canvas* canvas : *roots) {
        Ref<Canvas> keep(canvas);
        if (canvas->IsAlive() && canvas->ownerOrNull())
            rescaled = DriveRoot(*canvas, *canvas->ownerOrNull()) || rescaled;
    }
    if (rescaled) ForceLayout();
    // Placing is order-free (a rectangle's place depends on its parent's size, never its place), so
    // a walk of every root places all; it runs only when something may have moved.
    if (PlacementStale(*roots)) {
        for (Canvas* canvas : *roots)
            if (canvas->IsAlive() && canvas->ownerOrNull())
                if (RectTransform* rt = RectTransform::Of(*canvas->ownerOrNull())) rt->SyncSubtree();
    }
    RunLayout();
    // Layout's own writes were placed as they were made.
    MarkPlacementSeen(*roots);
    roots->clear();
}

void DrawList(std::vector<DrawItem>& out) {
    Seen& last = Last();
    const uint64_t particles = platform::detail::ListOf<ParticleSystem>().generation();
    if (last.drawValid && last.drawSerial == DrawSerial() && last.drawHierarchy == Transform::hierarchySerial() &&
        last.drawRects == RectGeneration() && last.drawParticles == particles) {
        out = last.draw;
        return;
    }
    Borrowed walker(Spare().walker);
    Borrowed roots(Spare().drawRoots);
    walker->Gather();
    LiveRootCanvases(*roots);
    for (Canvas* canvas : *roots) {
        SceneObject& owner = *canvas->ownerOrNull();
        const size_t unit = walker->AddUnit(canvas, canvas->sortingOrder());
        Transform* parent = owner.transform().parent();
        float alpha = parent ? CanvasGroup::InheritedAlpha(*parent->ownerOrNull()) : 1.0f;
        bool raycasts = parent ? CanvasGroup::AllowsRaycasts(*parent->ownerOrNull()) : true;
        walker->Walk(owner, unit, nullptr, alpha, raycasts, true);
    }
    walker->Concatenate(out);
    last.draw = out;
    last.drawSerial = DrawSerial();
    last.drawHierarchy = Transform::hierarchySerial();
    last.drawRects = RectGeneration();
    last.drawParticles = particles;
    last.drawValid = true;
}

namespace {

// The system's particles as screen quads: a canvas's world space is the screen in pixels, so a
// particle's world position is its place on screen and its size counts in the canvas's units.
void AddParticles(UiBatch& batch, const ParticleSystem& ps, float alpha) {
    Borrowed vertices(Spare().particleVertices);
    Borrowed indices(Spare().particleIndices);
    vertices->clear();
    indices->clear();
    const Vector3 scale = ps.transform().lossyScale();
    const float unit = std::abs(scale.x);
    const Color tint = ps.material ? ps.material->color() : Color::white();
    for (const Particle& p : ps.particles()) {
        const Vector3 c = ps.WorldPosition(p);
        const float h = ps.CurrentSize(p) * 0.5f * unit;
        Color color = ps.CurrentColor(p) * tint;
        color.a *= alpha;
        const Color32 c32 = color;
        const uint32_t base = static_cast<uint32_t>(vertices->size());
        vertices->push_back({{c.x - h, c.y - h}, {0, 0}, c32});
        vertices->push_back({{c.x - h, c.y + h}, {0, 1}, c32});
        vertices->push_back({{c.x + h, c.y + h}, {1, 1}, c32});
        vertices->push_back({{c.x + h, c.y - h}, {1, 0}, c32});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices->push_back(base + k);
    }
    const Texture2D* texture = ps.material ? ps.material->mainTexture() : nullptr;
    batch.AddCheckedTriangles(nullptr, texture, vertices->data(), vertices->size(), indices->data(), indices->size());
}

}  // namespace

bool UnderCanvas(const ParticleSystem& system) {
    for (const Transform* t = system.ownerOrNull() ? &system.transform() : nullptr; t; t = t->parent())
        if (const SceneObject* owner = t->ownerOrNull(); owner && FindFinal<Canvas>(*owner)) return true;
    return false;
}

void FillBatch(UiBatch& batch) {
    UpdateCanvases();
    // Meshes rebuilt here run mesh modifiers: the list is this call's own.
    Borrowed items(Spare().batchItems);
    DrawList(*items);
    for (const DrawItem& item : *items) {
        if (item.particles) {
            const ParticleSystem& ps = *item.particles;
            if (ps.IsAlive() && ps.isActiveAndEnabled() && !ps.particles().empty() && item.alpha > 0)
                AddParticles(batch, ps, item.alpha);
            continue;
        }
        Graphic& g = *item.graphic;
        g.SetDrawCanvas(item.canvas);
        float alpha = item.alpha * g.tint().a;
        if (alpha <= 0) continue;
        const std::vector<uint32_t>& indices = g.GetMesh().indices();
        if (indices.empty()) continue;
        const std::vector<UiVertex>& vertices = g.DrawnVertices(alpha);
        // A graphic's indices are checked against its vertices as they are added (VertexHelper).
        batch.AddCheckedTriangles(g.material(), g.mainTexture(), vertices.data(), vertices.size(), indices.data(),
                                  indices.size());
    }
    items->clear();
}

}  // namespace platform::ui::detail
