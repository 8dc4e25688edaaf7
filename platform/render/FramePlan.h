#pragma once
// Internal: the CPU half of a frame, shared by both pipelines. It gathers what each camera sees
// (culled by layer and frustum), sorts it, cuts it into instanced runs, builds particle and trail
// geometry, plans the sun's shadow map and counts the draw calls these make. The GLES pipeline
// executes a plan; the null pipeline only counts it.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Outline.h"
#include "platform/render/RenderPipeline.h"

namespace platform {
class Camera;
class Light;
class Material;
class Mesh;
}  // namespace platform

namespace platform::detail {

// Instances of one mesh submesh with one material.
struct MeshBatch {
    const Material* material = nullptr;  // null in the shadow pass
    const Mesh* mesh = nullptr;
    int submesh = 0;
    bool receiveShadows = true;
    std::vector<Matrix4x4> models;
    // Submeshes submesh .. submesh + submeshCount - 1, adjacent in the index buffer, drawn as one
    // range: the shadow pass joins a renderer's casting submeshes so, since it draws no material.
    int submeshCount = 1;
    // The index range drawn.
    SubMesh Range() const;
};

struct DynamicVertex {
    Vector3 position;  // world
    Vector2 uv;
    Color32 color;
};

// Geometry built on the CPU this frame (particles, trails), drawn with one material.
struct DynamicBatch {
    const Material* material = nullptr;
    std::vector<DynamicVertex> vertices;
    std::vector<uint32_t> indices;
};

// Every outlined mesh of one outline (or one renderer slot with an outline material).
struct OutlineGroup {
    Color color;
    float width = 0;
    OutlineMode mode = OutlineMode::Always;
    bool masked = true;  // false: a plain hull, no stencil (materials with the Outline shader)
    std::vector<std::pair<const Mesh*, Matrix4x4>> parts;
};

struct TransparentItem {
    bool dynamic = false;
    size_t index = 0;  // into transparentMeshes or dynamics
};

struct CameraPlan {
    const Camera* camera = nullptr;
    Rect viewport;  // pixels
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    bool clearColor = true;
    bool clearDepth = true;
    Color clear;
    std::vector<MeshBatch> opaque;
    std::vector<OutlineGroup> outlines;
    std::vector<MeshBatch> transparentMeshes;
    std::vector<DynamicBatch> dynamics;
    std::vector<TransparentItem> transparent;  // back to front
    int visible = 0;
    int culled = 0;
    int particles = 0;
};

struct ShadowPlan {
    const Light* light = nullptr;  // null: no shadow map this frame
    bool soft = false;
    float strength = 1;
    float depthBias = 0;     // in shadow-map depth units
    float normalOffset = 0;  // world units
    Matrix4x4 viewProjection;
    std::vector<MeshBatch> casters;
};

struct FramePlan {
    int width = 0;
    int height = 0;
    ShadowPlan shadow;
    std::vector<CameraPlan> cameras;
};

// One UI draw call: consecutive runs of one material, sampling up to kUiTextureSlots textures.
struct UiDraw {
    const Material* material = nullptr;            // null: the default UI material
    const Texture2D* textures[kUiTextureSlots]{};  // by slot; null: white
    int textureCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

void BuildFramePlan(FramePlan& plan, int width, int height);
// The draw calls a plan makes, as the GLES pipeline issues them (the UI batch's merged).
void CountFramePlan(const FramePlan& plan, const std::vector<UiDraw>& uiDraws, RenderStats& stats);
void CountFramePlan(const FramePlan& plan, const UiBatch& ui, RenderStats& stats);
// Cuts the UI batch into draw calls in submission order (`draws` cleared first). With `merge`,
// consecutive runs of one material share a draw while their distinct textures (a run's own, else
// its material's main texture) fit the slots; without it every run is a draw of its own. `slots`,
// when given, receives each vertex's texture slot within its draw.
void PlanUiDraws(const UiBatch& ui, bool merge, std::vector<UiDraw>& draws, std::vector<uint8_t>* slots);
// The material particles and trails fall back to.
const Material& DefaultParticleMaterial();
const Material& DefaultUiMaterial();
// Whether a material's shader draws an outline hull.
bool IsOutlineMaterial(const Material& material);

}  // namespace platform::detail
