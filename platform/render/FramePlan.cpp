/*
 * Turns the current scene into a FramePlan that can be executed or merely counted. BuildFramePlan
 * gathers the drawable mesh renderers once, then walks the cameras by depth: it culls, splits
 * submeshes into opaque and transparent, sorts them and cuts them into instanced batches, adding
 * outlines and camera-facing particle and trail geometry. The shadow plan comes last, since it may
 * borrow the first planned camera as its viewer. Batches copy their matrices but keep raw pointers
 * to meshes and materials, so a plan must be used while those objects are alive. UI batches are
 * cut separately by PlanUiDraws, and CountFramePlan turns both results into statistics.
 */
#include "platform/render/FramePlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TrailRenderer.h"

namespace platform::detail {

namespace {

// Splits materials by render queue: 2499 still counts as opaque, 2500 is sorted back to front. The
// same limit keeps transparent materials out of the shadow casters.
constexpr int kTransparentQueue = 2500;
// World units along the viewer's depth. A nearer far clip plane wins, so a camera with a far plane
// of 40 gets shadows up to 40.
constexpr float kShadowDistance = 60.0f;

// Six planes in world space, taken from the rows of a view-projection matrix. A point is inside
// when -w <= x <= w, and likewise for y and z, so row 3 plus or minus another row gives a plane
// whose value is non-negative on the inner side. The planes are not normalized, which is enough
// for a sign test but not for measuring distances.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& vp) {
        Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    bool Intersects(const Bounds& b) const {
        for (const Vector4& p : planes) {
            // d is the plane's value at the box centre and r the most the extents can add to it.
            // With d = -3 and r = 2 the whole box is outside; with r = 4 a corner reaches in and
            // the box is kept. A box near a frustum corner can pass although it is out of view,
            // which costs a draw but loses nothing visible.
            float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
            float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
            if (d + r < 0) return false;
        }
        return true;
    }
};

// Layer 5 is seen when bit 5 (0x20) of the mask is set. The range check comes before the shift
// because shifting a 32-bit value by 32 or more, or by a negative count, is undefined. The
// component must be attached to an owner, which is read without a null test.
bool InMask(const Component& c, unsigned mask) {
    int layer = c.ownerOrNull()->layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// One submesh of one renderer waiting to be sorted. The model matrix stays a pointer into the
// transform so that sorting moves little data; AppendRuns makes the copy. Transforms must
// therefore not change between gathering and cutting.
struct Item {
    const Material* material;
    const Mesh* mesh;
    int submesh;
    bool receive;
    int queue;
    float distance;
    const Matrix4x4* model;
    int submeshCount = 1;
};

// Cuts sorted items into runs of equal material, mesh, submesh and shadow receiving.
void AppendRuns(const std::vector<Item>& items, std::vector<MeshBatch>& out) {
    // Each item is compared with the last batch alone, so equal items must already be neighbours:
    // the order A A B A yields three batches with 2, 1 and 1 instances. A batch already in `out`
    // takes part in the comparison too.
    for (const Item& it : items) {
        if (out.empty() || out.back().material != it.material || out.back().mesh != it.mesh ||
            out.back().submesh != it.submesh || out.back().submeshCount != it.submeshCount ||
            out.back().receiveShadows != it.receive)
            out.push_back(MeshBatch{it.material, it.mesh, it.submesh, it.receive, {}, it.submeshCount});
        out.back().models.push_back(*it.model);
    }
}

// A skybox camera without an available skybox colour falls back to its background colour. The
// result is computed for other clear flags as well; CameraPlan::clearColor decides whether it is
// used.
Color ClearColorOf(const Camera& camera) {
    Color sky;
    if (camera.clearFlags() == CameraClearFlags::Skybox && RenderSettings::TryGetSkyboxColor(sky)) return sky;
    return camera.backgroundColor();
}

const Material& Fallback(const Material* material) {
    return material ? *material : DefaultParticleMaterial();
}

void AddQuad(DynamicBatch& batch, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua, Vector2 ub, Vector2 uc,
             Vector2 ud, Color32 ca, Color32 cb) {
    // Indices are relative to the batch, so they start at the current vertex count. The second
    // quad of a batch has base 4 and adds 4, 5, 6 and 4, 6, 7. Corners a and b take the colour ca,
    // c and d take cb, which lets a trail fade along its length.
    uint32_t base = static_cast<uint32_t>(batch.vertices.size());
    batch.vertices.push_back({a, ua, ca});
    batch.vertices.push_back({b, ub, ca});
    batch.vertices.push_back({c, uc, cb});
    batch.vertices.push_back({d, ud, cb});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Makes one batch per particle system, with quads spanned by the camera's own right and up axes so
// that they lie parallel to the image plane. The geometry therefore differs per camera and is
// rebuilt for each. Particles keep their list order inside a batch; sorting happens between whole
// systems.
void PlanParticles(CameraPlan& cam, const Camera& camera, std::vector<std::pair<float, DynamicBatch>>& out) {
    Quaternion rotation = camera.transform().rotation();
    Vector3 right = rotation * Vector3::right(), up = rotation * Vector3::up();
    for (ParticleSystem* ps : ListOf<ParticleSystem>().items()) {
        if (!ps->isActiveAndEnabled() || ps->particles().empty() || !InMask(*ps, camera.cullingMask()) ||
            ps->drawnOnScreen())
            continue;
        DynamicBatch batch;
        batch.material = ps->material ? ps->material.get() : &DefaultParticleMaterial();
        for (const Particle& p : ps->particles()) {
            Vector3 c = ps->WorldPosition(p);
            // Half the size, because the corners are offset from the centre both ways: size 2
            // gives h = 1 and a quad two units wide.
            float h = ps->CurrentSize(p) * 0.5f;
            Color32 color = ps->CurrentColor(p);
            Vector3 r = right * h, u = up * h;
            // Clockwise as the camera sees it.
            AddQuad(batch, c - r - u, c - r + u, c + r + u, c + r - u, {0, 0}, {0, 1}, {1, 1}, {1, 0}, color, color);
        }
        cam.particles += ps->particleCount();
        // The sort key is depth along the camera's forward axis, not straight-line distance.
        // Meshes and trails use the same measure, so the three kinds can be compared with each
        // other.
        out.emplace_back(Vector3::Dot(ps->transform().position() - cam.position, camera.transform().forward()),
                         std::move(batch));
    }
}

// Builds a ribbon for each visible trail: one quad per pair of neighbouring points, widened at
// right angles to both the trail and the direction to the camera. Width, colour and the u
// coordinate follow the share of the length covered so far.
void PlanTrails(CameraPlan& cam, const Camera& camera, std::vector<std::pair<float, DynamicBatch>>& out) {
    for (TrailRenderer* trail : ListOf<TrailRenderer>().items()) {
        if (!trail->isDrawable() || !InMask(*trail, camera.cullingMask())) continue;
        std::vector<Vector3> points = trail->RibbonPoints();
        if (points.size() < 2) continue;
        float total = 0;
        std::vector<float> along(points.size(), 0);
        // Running length up to each point. Segments of length 3 and 1 give along = 0, 3, 4 and
        // total = 4, hence t = 0, 0.75 and 1, so uneven point spacing does not stretch the
        // texture.
        for (size_t i = 1; i < points.size(); ++i) along[i] = total += Vector3::Distance(points[i - 1], points[i]);
        DynamicBatch batch;
        Ref<Material> m = trail->sharedMaterial();
        batch.material = m ? m.get() : &DefaultParticleMaterial();
        auto side = [&](size_t i) {
            // The last point has no following segment and takes the direction of the one before
            // it. This needs at least two points, which the size check above ensures.
            Vector3 dir = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
            Vector3 toCamera = cam.position - points[i];
            Vector3 s = Vector3::Cross(dir, toCamera).normalized();
            float t = total > 0 ? along[i] / total : 0;
            // Half the interpolated width, as the offset is applied to both sides. Going from
            // width 1 to 0, t = 0.75 gives width 0.25 and an offset of 0.125.
            return s * (Mathf::LerpUnclamped(trail->startWidth, trail->endWidth, t) * 0.5f);
        };
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            float t0 = total > 0 ? along[i] / total : 0, t1 = total > 0 ? along[i + 1] / total : 1;
            // Neighbouring quads call side() with the same index at their shared point and get the
            // same offset, so the ribbon has no gaps at its bends.
            Vector3 s0 = side(i), s1 = side(i + 1);
            AddQuad(batch, points[i] - s0, points[i] + s0, points[i + 1] + s1, points[i + 1] - s1, {t0, 0}, {t0, 1},
                    {t1, 1}, {t1, 0}, trail->colorGradient.Evaluate(t0), trail->colorGradient.Evaluate(t1));
        }
        // Both sides face the camera through the ribbon's twist; drawn without culling.
        out.emplace_back(Vector3::Dot(trail->bounds().center - cam.position, camera.transform().forward()),
                         std::move(batch));
    }
}

// Collects, for each enabled Outline, the drawable meshes below it that the camera's mask admits.
// They stay in one group so that they share one stencil mask and an inner mesh draws no line over
// its siblings. There is no frustum test here.
void PlanOutlines(CameraPlan& cam, const Camera& camera) {
    for (Outline* outline : ListOf<Outline>().items()) {
        // A transparent colour is the hidden outline: nothing is drawn (the pass draws without blending).
        if (!outline->isActiveAndEnabled() || outline->width() <= 0 || outline->color().a <= 0) continue;
        OutlineGroup group{outline->color(), outline->width(), outline->mode(), true, {}};
        for (MeshRenderer* r : outline->GetComponentsInChildren<MeshRenderer>()) {
            if (!r->isDrawable() || !InMask(*r, camera.cullingMask())) continue;
            if (const Mesh* mesh = r->mesh()) group.parts.emplace_back(mesh, r->transform().localToWorldMatrix());
        }
        if (!group.parts.empty()) cam.outlines.push_back(std::move(group));
    }
}

// Fits an orthographic light view around the near part of the viewer's frustum and lists what
// casts into it. shadow.light is set after the last early return, so leaving early means that no
// shadow map is planned.
void PlanShadow(FramePlan& plan, const std::vector<MeshRenderer*>& renderers) {
    ShadowPlan& shadow = plan.shadow;
    Light* sun = Light::sun();
    if (!sun || sun->shadows() == LightShadows::None || sun->intensity() <= 0) return;
    // The main camera decides where shadows are placed. Without one, the planned camera with the
    // lowest depth stands in, which is why the camera plans must be filled before this call.
    const Camera* viewer = Camera::main();
    if (!viewer && !plan.cameras.empty()) viewer = plan.cameras.front().camera;
    if (!viewer) return;

    // Only the light's rotation matters, since a directional light has no useful position. The z
    // flip makes points ahead of the light negative in z, as an OpenGL projection expects; depths
    // below are therefore -z.
    Matrix4x4 lightView = Matrix4x4::Scale({1, 1, -1}) *
                          Matrix4x4::TRS(Vector3::zero(), sun->transform().rotation(), Vector3::one()).inverse();
    // The part of the viewer's frustum within the shadow distance, in light space.
    float farDistance = std::min(viewer->farClipPlane(), kShadowDistance);
    // An inverted, empty box: the first Min and Max replace both ends.
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), hi = lo * -1.0f;
    for (float z : {viewer->nearClipPlane(), farDistance})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) {
                Vector3 p = lightView.MultiplyPoint3x4(viewer->ViewportToWorldPoint({x, y, z}));
                lo = Vector3::Min(lo, p);
                hi = Vector3::Max(hi, p);
            }
    // Depth covers every opaque renderer in that x/y box, so casters outside the view still cast.
    float nearDepth = Mathf::Infinity, farDepth = Mathf::NegativeInfinity;
    std::vector<Item> casters;
    for (MeshRenderer* r : renderers) {
        const Mesh* mesh = r->mesh();
        if (!mesh) continue;
        Bounds world = r->bounds();
        // The world box is turned into light space by its eight corners and boxed again. The
        // result can be larger than the mesh, but never cuts off part of the world box.
        Vector3 blo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), bhi = blo * -1.0f;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    Vector3 p =
                        lightView.MultiplyPoint3x4(world.center + Vector3::Scale(world.extents, Vector3(sx, sy, sz)));
                    blo = Vector3::Min(blo, p);
                    bhi = Vector3::Max(bhi, p);
                }
        if (bhi.x < lo.x || blo.x > hi.x || bhi.y < lo.y || blo.y > hi.y) continue;
        // Negating z swaps the ends: bhi.z = -2 and blo.z = -10 give a near depth of 2 and a far
        // depth of 10.
        nearDepth = std::min(nearDepth, -bhi.z);
        farDepth = std::max(farDepth, -blo.z);
        // Tested after the depth range has grown, so that an object that casts nothing but may
        // receive shadows still lies within the light's near and far planes.
        if (r->shadowCastingMode() == ShadowCastingMode::Off) continue;
        const Matrix4x4* model = &r->transform().localToWorldMatrix();
        const std::vector<SubMesh>& parts = mesh->submeshes();
        // A submesh without a material slot is not drawn by the cameras and so casts nothing
        // either.
        const int count = std::min(mesh->subMeshCount(), r->materialCount());
        auto casts = [r](int s) {
            Ref<Material> m = r->GetSharedMaterial(s);
            return m && m->renderQueue() < kTransparentQueue && !IsOutlineMaterial(*m);
        };
        // Casting submeshes that follow each other in the index buffer are one draw.
        for (int s = 0; s < count; ++s) {
            if (!casts(s)) continue;
            int joined = 1;
            // Joins while the next submesh casts and starts exactly where the previous one ends.
            // Ranges of 30 indices at 0 and 12 at 30 become one draw with joined = 2; a gap or a
            // submesh that does not cast ends the range.
            while (s + joined < count && casts(s + joined) &&
                   parts[static_cast<size_t>(s + joined)].indexStart ==
                       parts[static_cast<size_t>(s + joined - 1)].indexStart +
                           parts[static_cast<size_t>(s + joined - 1)].indexCount)
                ++joined;
            // Material, receiving, queue and distance are left neutral, so AppendRuns groups
            // casters by mesh and submesh range alone and different materials can share a batch.
            casters.push_back({nullptr, mesh, s, false, 0, 0, model, joined});
            s += joined - 1;
        }
    }
    // The comparisons are written as !(a > b) so that NaN bounds are rejected along with empty
    // ones. A zero width, height or depth would make the orthographic matrix divide by zero.
    if (casters.empty() || !(farDepth > nearDepth) || !(hi.x > lo.x) || !(hi.y > lo.y)) return;
    // Brings equal mesh ranges together for AppendRuns. The address order itself means nothing, as
    // an opaque depth pass gives the same result in whatever order it is drawn.
    std::stable_sort(casters.begin(), casters.end(), [](const Item& a, const Item& b) {
        return std::tie(a.mesh, a.submesh, a.submeshCount) < std::tie(b.mesh, b.submesh, b.submeshCount);
    });
    AppendRuns(casters, shadow.casters);
    // Half a unit of room at each end keeps surfaces off the clip planes. Depths 2 and 10 become
    // planes at 1.5 and 10.5.
    float nearPlane = nearDepth - 0.5f, farPlane = farDepth + 0.5f;
    shadow.light = sun;
    shadow.soft = sun->shadows() == LightShadows::Soft;
    shadow.strength = sun->shadowStrength();
    shadow.viewProjection = Matrix4x4::Ortho(lo.x, hi.x, lo.y, hi.y, nearPlane, farPlane) * lightView;
    // Orthographic depth is linear, so dividing by the plane distance turns a world-space bias
    // into depth units: 0.09 over a range of 9 is 0.01.
    shadow.depthBias = sun->shadowBias() / (farPlane - nearPlane);
    // About one and a half shadow-map texels of a 2048 map.
    shadow.normalOffset = 1.5f * std::max(hi.x - lo.x, hi.y - lo.y) / 2048.0f;
}

}  // namespace

// Created on first use and held by the static Ref from then on, so batches can keep its plain
// address. The first call needs Shader::Find to be usable.
const Material& DefaultParticleMaterial() {
    static Ref<Material> material = [] {
        auto m = New<Material>(Shader::Find("Transparent"));
        m->SetName("Default-Particle");
        return m;
    }();
    return *material;
}

const Material& DefaultUiMaterial() {
    static Ref<Material> material = [] {
        auto m = New<Material>(Shader::Find("UI"));
        m->SetName("Default-UI");
        return m;
    }();
    return *material;
}

// Decided by the shader's kind, not by the material's name. Such materials are taken out of the
// ordinary mesh lists and the shadow casters.
bool IsOutlineMaterial(const Material& material) {
    return material.shader().kind() == ShaderKind::Outline;
}

void BuildFramePlan(FramePlan& plan, int width, int height) {
    // Starting from a fresh plan drops the previous frame's cameras and resets shadow.light to
    // null, which PlanShadow relies on when it returns early.
    plan = FramePlan{};
    plan.width = width;
    plan.height = height;
    std::vector<Camera*> cameras = Camera::allCameras();
    // Cameras of higher depth come later and draw over earlier ones. The stable sort keeps cameras
    // of equal depth in the order allCameras gives, so they do not swap between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });

    std::vector<MeshRenderer*> meshRenderers;
    for (Renderer* r : ListOf<Renderer>().items())
        if (auto* mr = dynamic_cast<MeshRenderer*>(r); mr && mr->isDrawable()) meshRenderers.push_back(mr);

    for (Camera* camera : cameras) {
        Rect viewport = camera->pixelRect();
        if (viewport.width < 1 || viewport.height < 1) continue;
        CameraPlan cam;
        cam.camera = camera;
        cam.viewport = viewport;
        try {
            cam.projection = camera->projectionMatrix();
        } catch (const std::invalid_argument&) {
            continue;  // a degenerate camera draws nothing
        }
        cam.view = camera->worldToCameraMatrix();
        cam.viewProjection = cam.projection * cam.view;
        cam.position = camera->transform().position();
        cam.clearColor =
            camera->clearFlags() == CameraClearFlags::Skybox || camera->clearFlags() == CameraClearFlags::SolidColor;
        cam.clearDepth = camera->clearFlags() != CameraClearFlags::Nothing;
        cam.clear = ClearColorOf(*camera);
        Frustum frustum(cam.viewProjection);
        Vector3 forward = camera->transform().forward();

        std::vector<Item> opaque, transparent;
        for (MeshRenderer* r : meshRenderers) {
            if (!InMask(*r, camera->cullingMask())) continue;
            const Mesh* mesh = r->mesh();
            // Shadow-only renderers leave before the frustum test and count as neither visible nor
            // culled. PlanShadow still sees them, as it works from the unfiltered list.
            if (!mesh || r->shadowCastingMode() == ShadowCastingMode::ShadowsOnly) continue;
            Bounds b = r->bounds();
            if (!frustum.Intersects(b)) {
                ++cam.culled;
                continue;
            }
            // Counts renderers, not draws: a renderer with three submeshes adds one here.
            ++cam.visible;
            const Matrix4x4* model = &r->transform().localToWorldMatrix();
            float distance = Vector3::Dot(b.center - cam.position, forward);
            // Stops at the shorter of the two lists: three submeshes with two material slots draw
            // two.
            for (int s = 0; s < mesh->subMeshCount() && s < r->materialCount(); ++s) {
                Ref<Material> m = r->GetSharedMaterial(s);
                if (!m) continue;
                if (IsOutlineMaterial(*m)) {
                    cam.outlines.push_back({m->GetColor("_OutlineColor"),
                                            m->GetFloat("_OutlineWidth"),
                                            OutlineMode::VisibleOnly,
                                            false,
                                            {{mesh, *model}}});
                    continue;
                }
                Item item{m.get(), mesh, s, r->receiveShadows(), m->renderQueue(), distance, model};
                (item.queue >= kTransparentQueue ? transparent : opaque).push_back(item);
            }
        }
        // Queue comes first because it fixes the drawing order. Shader kind and material follow to
        // limit state changes, and the remaining fields put equal items side by side for
        // AppendRuns.
        std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
            auto key = [](const Item& i) {
                return std::make_tuple(i.queue, static_cast<int>(i.material->shader().kind()), i.material, i.mesh,
                                       i.submesh, i.receive);
            };
            return key(a) < key(b);
        });
        AppendRuns(opaque, cam.opaque);
        PlanOutlines(cam, *camera);

        // Transparent meshes, particles and trails, back to front within each queue.
        std::vector<std::pair<float, DynamicBatch>> dynamics;
        PlanParticles(cam, *camera, dynamics);
        PlanTrails(cam, *camera, dynamics);
        // A sortable handle for both kinds of transparent geometry; index points into `dynamics`
        // when dynamic is set, else into `transparent`.
        struct Entry {
            int queue;
            float distance;
            bool dynamic;
            size_t index;
        };
        std::vector<Entry> entries;
        for (size_t i = 0; i < transparent.size(); ++i)
            entries.push_back({transparent[i].queue, transparent[i].distance, false, i});
        for (size_t i = 0; i < dynamics.size(); ++i)
            entries.push_back({Fallback(dynamics[i].second.material).renderQueue(), dynamics[i].first, true, i});
        // Lower queues first, then farther before nearer: (3000, 5), (3000, 9), (2900, 1) becomes
        // (2900, 1), (3000, 9), (3000, 5). On a tie meshes precede particles and trails, as they
        // were added first.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            return a.distance > b.distance;
        });
        std::vector<Item> run;
        auto flushRun = [&] {
            if (run.empty()) return;
            size_t before = cam.transparentMeshes.size();
            AppendRuns(run, cam.transparentMeshes);
            for (size_t i = before; i < cam.transparentMeshes.size(); ++i) cam.transparent.push_back({false, i});
            run.clear();
        };
        for (const Entry& e : entries) {
            if (!e.dynamic) {
                run.push_back(transparent[e.index]);
                continue;
            }
            flushRun();
            // Each dynamic batch has exactly one entry, so its vertices can be moved out rather
            // than copied.
            cam.dynamics.push_back(std::move(dynamics[e.index].second));
            cam.transparent.push_back({true, cam.dynamics.size() - 1});
        }
        flushRun();
        plan.cameras.push_back(std::move(cam));
    }
    PlanShadow(plan, meshRenderers);
}

void PlanUiDraws(const UiBatch& ui, bool merge, std::vector<UiDraw>& draws, std::vector<uint8_t>* slots) {
    draws.clear();
    // Slot 0 is the default for each vertex, so the loop below writes only higher slots.
    if (slots) slots->assign(ui.vertices().size(), 0);
    for (const UiBatch::Run& r : ui.runs()) {
        const Texture2D* texture = r.texture ? r.texture : (r.material ? r.material->mainTexture() : nullptr);
        UiDraw* draw = draws.empty() ? nullptr : &draws.back();
        int slot = -1;
        // A draw covers one unbroken index range, so a run can join only if it starts where the
        // draw ends: a draw of 6 indices from 0 accepts a run starting at 6. A null texture takes
        // up a slot like any other.
        if (draw && merge && draw->material == r.material && draw->firstIndex + draw->indexCount == r.firstIndex) {
            for (int i = 0; i < draw->textureCount && slot < 0; ++i)
                if (draw->textures[i] == texture) slot = i;
            if (slot < 0 && draw->textureCount < kUiTextureSlots) {
                slot = draw->textureCount++;
                draw->textures[slot] = texture;
            }
        }
        // Reached for the first run, when joining is not allowed, or when a new texture finds the
        // slots full. emplace_back may move the array, so `draw` is set anew from its result.
        if (slot < 0) {
            draw = &draws.emplace_back();
            draw->material = r.material;
            draw->textures[0] = texture;
            draw->textureCount = 1;
            draw->firstIndex = r.firstIndex;
            slot = 0;
        }
        draw->indexCount += r.indexCount;
        if (slots && slot > 0) std::fill_n(slots->begin() + r.firstVertex, r.vertexCount, static_cast<uint8_t>(slot));
    }
}

// Spans from the start of the first submesh to the end of the last. Starts 30 and 42 with counts
// 12 and 6 give start 30 and count 18. The submeshes must be adjacent, or indices between them
// would be drawn too; at() throws on a bad submesh number.
SubMesh MeshBatch::Range() const {
    const std::vector<SubMesh>& parts = mesh->submeshes();
    const SubMesh& first = parts.at(static_cast<size_t>(submesh));
    const SubMesh& last = parts.at(static_cast<size_t>(submesh + submeshCount - 1));
    return {first.indexStart, last.indexStart + last.indexCount - first.indexStart};
}

void CountFramePlan(const FramePlan& plan, const UiBatch& ui, RenderStats& stats) {
    std::vector<UiDraw> draws;
    PlanUiDraws(ui, true, draws, nullptr);
    CountFramePlan(plan, draws, stats);
}

// Most counters are added to, so pass in cleared stats unless sums are wanted; the shadow and UI
// draw counts are overwritten. Shadow batches add draws and triangles but no instances, and UI
// triangles are not counted.
void CountFramePlan(const FramePlan& plan, const std::vector<UiDraw>& uiDraws, RenderStats& stats) {
    auto triangles = [](const MeshBatch& b) { return b.Range().indexCount / 3 * static_cast<int>(b.models.size()); };
    if (plan.shadow.light) {
        stats.shadowDrawCalls = static_cast<int>(plan.shadow.casters.size());
        stats.drawCalls += stats.shadowDrawCalls;
        for (const MeshBatch& b : plan.shadow.casters) stats.triangles += triangles(b);
    }
    for (const CameraPlan& cam : plan.cameras) {
        ++stats.cameras;
        stats.visibleRenderers += cam.visible;
        stats.culledRenderers += cam.culled;
        stats.particles += cam.particles;
        for (const MeshBatch& b : cam.opaque) {
            ++stats.drawCalls;
            stats.instances += static_cast<int>(b.models.size());
            stats.triangles += triangles(b);
        }
        for (const OutlineGroup& g : cam.outlines)
            for (const auto& part : g.parts) {
                // A masked outline draws its mesh twice, first into the stencil and then as the
                // hull, so a mesh of 12 triangles adds 2 draws and 24 triangles.
                int passes = g.masked ? 2 : 1;
                stats.drawCalls += passes;
                stats.triangles += passes * static_cast<int>(part.first->indices().size() / 3);
            }
        for (const MeshBatch& b : cam.transparentMeshes) {
            ++stats.drawCalls;
            stats.instances += static_cast<int>(b.models.size());
            stats.triangles += triangles(b);
        }
        for (const DynamicBatch& b : cam.dynamics) {
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(b.indices.size() / 3);
        }
    }
    stats.uiDrawCalls = static_cast<int>(uiDraws.size());
    stats.drawCalls += stats.uiDrawCalls;
}

}  // namespace platform::detail
