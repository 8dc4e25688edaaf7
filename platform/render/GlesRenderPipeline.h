/*
 * Keeps the GL state that outlives a frame: linked programs, streaming buffers, an off-screen
 * target, a shadow map, and caches of uploaded meshes and textures. Init has to succeed first,
 * since it creates the instance buffer that every mesh's vertex array points into. The caches are
 * keyed by the asset's address and compared by version, so a changed asset is uploaded again on
 * its next use, and OnResourceFreed drops the entry of one that goes away. The GL context must be
 * current whenever these resources are touched, the destructor included.
 */
#pragma once
// GlesRenderPipeline: the GLES3 forward renderer, private to the render module (made through
// CreateGlesRenderPipeline, RenderPipeline.h). It executes a FramePlan into an off-screen
// framebuffer and shows it in the window; see RenderPipeline.h for the frame's order.
// GlesResources.cpp holds its GPU resources (programs, targets, meshes, textures),
// GlesRenderPipeline.cpp its passes.
#include <GLES3/gl3.h>

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Texture2D.h"
#include "platform/window/Window.h"

namespace platform::gles {

constexpr int kShadowMapSize = 2048;
// 12 + 12 + 8 + 4 + 12 bytes. Upload writes and describes the fields at offsets 0, 12, 24, 32 and
// 36, so a layout change must touch all of these.
constexpr GLsizei kMeshStride = 48;      // position, normal, uv, colour (4 bytes), smoothed normal
// 16 + 9 floats, so one instance takes 100 bytes.
constexpr GLsizei kInstanceFloats = 25;  // model matrix, normal matrix columns

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    // Asks GL once per name and caches the answer, including -1 for a uniform the program lacks,
    // which glUniform calls ignore. The entries belong to the current id; relinking would make
    // them stale.
    GLint Loc(const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locations.emplace(name, l);
        return l;
    }
};

class GlesRenderPipeline final : public RenderPipeline {
public:
    bool Init(std::string& error);
    ~GlesRenderPipeline() override;

    bool isNull() const override { return false; }
    void Render() override;
    bool ReadPixels(Image& image, std::string& error) override;

protected:
    void OnResourceFreed(const Object* resource) override;

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        // The mesh.version() last uploaded; a difference triggers a new upload.
        uint64_t version = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
    };

    void EnsureTarget(int width, int height);
    GpuMesh& Upload(const Mesh& mesh);
    GLuint Bind(const Texture2D* texture, int unit);
    void UploadInstances(const std::vector<Matrix4x4>& models);
    void DrawBatch(const detail::MeshBatch& batch);
    void RenderShadow(const detail::ShadowPlan& shadow);
    void SetFrameUniforms(Program& p, const detail::CameraPlan& cam);
    void DrawMeshes(const detail::CameraPlan& cam, const std::vector<detail::MeshBatch>& batches, bool transparent);
    void DrawOutlines(const detail::CameraPlan& cam);
    void DrawDynamic(const detail::CameraPlan& cam, const detail::DynamicBatch& batch);
    void DrawUi();
    void Present();

    Program _lit, _unlit, _shadow, _outline, _dynamic, _ui;
    std::unordered_map<const Object*, GpuMesh> _meshes;
    std::unordered_map<const Object*, GpuTexture> _textures;
    GLuint _instanceBuffer = 0;
    GLuint _dynamicVao = 0, _dynamicVbo = 0, _dynamicIbo = 0;
    GLuint _uiVao = 0, _uiVbo = 0, _uiIbo = 0, _uiSlotVbo = 0;
    GLuint _fbo = 0, _colorBuffer = 0, _depthBuffer = 0;
    int _width = 0, _height = 0;
    GLuint _shadowFbo = 0, _shadowMap = 0;
    // Cleared when EnsureTarget reallocates the storage, because the old pixels are lost then.
    bool _hasFrame = false;
    bool _loggedError = false;
    detail::FramePlan _plan;
    UiBatch _uiBatch;
    std::vector<detail::UiDraw> _uiDraws;
    std::vector<uint8_t> _uiSlots;
    std::vector<float> _staging;
    int _stencilRef = 0;
};

}  // namespace platform::gles
