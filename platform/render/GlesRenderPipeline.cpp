// The GLES3 forward renderer: executes a FramePlan into an off-screen framebuffer and shows it
// in the window. See RenderPipeline.h for the frame's order.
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

namespace platform {

namespace {

using detail::CameraPlan;
using detail::DynamicBatch;
using detail::MeshBatch;
using detail::OutlineGroup;

constexpr int kShadowMapSize = 2048;
constexpr GLsizei kMeshStride = 48;      // position, normal, uv, colour (4 bytes), smoothed normal
constexpr GLsizei kInstanceFloats = 25;  // model matrix, normal matrix columns

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    GLint Loc(const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locations.emplace(name, l);
        return l;
    }
};

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("a built-in shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Link(Program& program, const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
        error = std::string("a built-in shader does not link: ") + log;
        return false;
    }
    return true;
}

void Uniform(GLint loc, const Matrix4x4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}
void Uniform(GLint loc, Color c) {
    if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
}
void Uniform3(GLint loc, Color c) {
    if (loc >= 0) glUniform3f(loc, c.r, c.g, c.b);
}

// Inverse transpose of the upper 3x3, as three columns, for normals under non-uniform scale.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    float co[9] = {e * i - f * h, f * g - d * i, d * h - e * g, c * h - b * i, a * i - c * g,
                   b * g - a * h, b * f - c * e, c * d - a * f, a * e - b * d};
    float det = a * co[0] + b * co[1] + c * co[2];
    float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Cofactor matrix / det is the inverse transpose; co[r * 3 + col] is row r. Columns out.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = co[row * 3 + col] * inv;
}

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
    void DrawBatch(const MeshBatch& batch);
    void RenderShadow(const detail::ShadowPlan& shadow);
    void SetFrameUniforms(Program& p, const CameraPlan& cam);
    void DrawMeshes(const CameraPlan& cam, const std::vector<MeshBatch>& batches, bool transparent);
    void DrawOutlines(const CameraPlan& cam);
    void DrawDynamic(const CameraPlan& cam, const DynamicBatch& batch);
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
    bool _hasFrame = false;
    bool _loggedError = false;
    detail::FramePlan _plan;
    UiBatch _uiBatch;
    std::vector<detail::UiDraw> _uiDraws;
    std::vector<uint8_t> _uiSlots;
    std::vector<float> _staging;
    int _stencilRef = 0;
};

bool GlesRenderPipeline::Init(std::string& error) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("the GL context is not OpenGL ES 3 (") + (version ? version : "no context") + ")";
        return false;
    }
    using namespace detail::shaders;
    if (!Link(_lit, kMeshVertex, kLitFragment, error) || !Link(_unlit, kMeshVertex, kUnlitFragment, error) ||
        !Link(_shadow, kShadowVertex, kDepthFragment, error) ||
        !Link(_outline, kOutlineVertex, kOutlineFragment, error) ||
        !Link(_dynamic, kDynamicVertex, kDynamicFragment, error) || !Link(_ui, kUiVertex, kUiFragment, error))
        return false;
    glGenBuffers(1, &_instanceBuffer);

    glGenVertexArrays(1, &_dynamicVao);
    glGenBuffers(1, &_dynamicVbo);
    glGenBuffers(1, &_dynamicIbo);
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynamicIbo);
    static_assert(sizeof(detail::DynamicVertex) == 24);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<void*>(20));

    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glGenBuffers(1, &_uiIbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
    static_assert(sizeof(UiVertex) == 20);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 20, reinterpret_cast<void*>(16));
    glGenBuffers(1, &_uiSlotVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _uiSlotVbo);
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 1, GL_UNSIGNED_BYTE, 1, nullptr);
    glBindVertexArray(0);
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    if (units < kUiTextureSlots) {
        error = "the GL context has " + std::to_string(units) + " texture units, the UI needs " +
                std::to_string(kUiTextureSlots);
        return false;
    }

    glGenTextures(1, &_shadowMap);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow-map framebuffer is not complete";
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

GlesRenderPipeline::~GlesRenderPipeline() {
    for (auto& [key, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : _textures) glDeleteTextures(1, &t.id);
    for (Program* p : {&_lit, &_unlit, &_shadow, &_outline, &_dynamic, &_ui})
        if (p->id) glDeleteProgram(p->id);
    GLuint buffers[] = {_instanceBuffer, _dynamicVbo, _dynamicIbo, _uiVbo, _uiIbo, _uiSlotVbo};
    glDeleteBuffers(6, buffers);
    GLuint arrays[] = {_dynamicVao, _uiVao};
    glDeleteVertexArrays(2, arrays);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    GLuint renderbuffers[] = {_colorBuffer, _depthBuffer};
    glDeleteRenderbuffers(2, renderbuffers);
    if (_shadowMap) glDeleteTextures(1, &_shadowMap);
}

void GlesRenderPipeline::OnResourceFreed(const Object* resource) {
    if (auto it = _meshes.find(resource); it != _meshes.end()) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        _meshes.erase(it);
    }
    if (auto it = _textures.find(resource); it != _textures.end()) {
        glDeleteTextures(1, &it->second.id);
        _textures.erase(it);
    }
}

void GlesRenderPipeline::EnsureTarget(int width, int height) {
    if (_fbo && width == _width && height == _height) return;
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_colorBuffer);
        glGenRenderbuffers(1, &_depthBuffer);
    }
    _width = width;
    _height = height;
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    _hasFrame = false;
}

GlesRenderPipeline::GpuMesh& GlesRenderPipeline::Upload(const Mesh& mesh) {
    GpuMesh& g = _meshes[&mesh];
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kMeshStride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kMeshStride, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kMeshStride, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, kMeshStride, reinterpret_cast<void*>(32));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, kMeshStride, reinterpret_cast<void*>(36));
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(5 + i);
            glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * 4,
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(i * 16)));
            glVertexAttribDivisor(5 + i, 1);
        }
        for (GLuint i = 0; i < 3; ++i) {
            glEnableVertexAttribArray(9 + i);
            glVertexAttribPointer(9 + i, 3, GL_FLOAT, GL_FALSE, kInstanceFloats * 4,
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(64 + i * 12)));
            glVertexAttribDivisor(9 + i, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    // Smoothed normals for outline hulls: the normals of vertices at one position, averaged.
    std::vector<Vector3> smooth(positions.size(), Vector3::zero());
    if (!normals.empty()) {
        struct Key {
            float x, y, z;
            bool operator==(const Key&) const = default;
        };
        struct Hash {
            size_t operator()(const Key& k) const {
                return std::hash<float>{}(k.x) ^ (std::hash<float>{}(k.y) << 1) ^ (std::hash<float>{}(k.z) << 2);
            }
        };
        std::unordered_map<Key, Vector3, Hash> sums;
        for (size_t i = 0; i < positions.size(); ++i)
            sums[{positions[i].x, positions[i].y, positions[i].z}] += normals[i];
        for (size_t i = 0; i < positions.size(); ++i)
            smooth[i] = sums[{positions[i].x, positions[i].y, positions[i].z}].normalized();
    }
    std::vector<unsigned char> data(positions.size() * kMeshStride);
    for (size_t i = 0; i < positions.size(); ++i) {
        unsigned char* v = data.data() + i * kMeshStride;
        Vector3 n = normals.empty() ? Vector3::up() : normals[i];
        Vector2 t = uv.empty() ? Vector2() : uv[i];
        Color32 c = colors.empty() ? Color32(255, 255, 255, 255) : colors[i];
        float f[8] = {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, t.x, t.y};
        std::memcpy(v, f, sizeof f);
        unsigned char rgba[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(v + 32, rgba, 4);
        float s[3] = {smooth[i].x, smooth[i].y, smooth[i].z};
        std::memcpy(v + 36, s, sizeof s);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * 4), mesh.indices().data(),
                 GL_STATIC_DRAW);
    g.version = mesh.version();
    return g;
}

GLuint GlesRenderPipeline::Bind(const Texture2D* texture, int unit) {
    if (!texture) texture = &Texture2D::white();
    GpuTexture& g = _textures[texture];
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != texture->version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
        GLint filter = texture->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint wrap = texture->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = texture->version();
    }
    return g.id;
}

void GlesRenderPipeline::UploadInstances(const std::vector<Matrix4x4>& models) {
    _staging.resize(models.size() * kInstanceFloats);
    float* out = _staging.data();
    for (const Matrix4x4& m : models) {
        std::memcpy(out, m.m, 64);
        NormalMatrix(m, out + 16);
        out += kInstanceFloats;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_staging.size() * 4), _staging.data(), GL_STREAM_DRAW);
}

void GlesRenderPipeline::DrawBatch(const MeshBatch& batch) {
    GpuMesh& g = Upload(*batch.mesh);
    UploadInstances(batch.models);
    const SubMesh s = batch.Range();
    glBindVertexArray(g.vao);
    glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(s.indexStart) * 4),
                            static_cast<GLsizei>(batch.models.size()));
    ++_stats.drawCalls;
    _stats.triangles += s.indexCount / 3 * static_cast<int>(batch.models.size());
}

void GlesRenderPipeline::RenderShadow(const detail::ShadowPlan& shadow) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(_shadow.id);
    Uniform(_shadow.Loc("u_viewProjection"), shadow.viewProjection);
    for (const MeshBatch& b : shadow.casters) {
        DrawBatch(b);
        ++_stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlesRenderPipeline::SetFrameUniforms(Program& p, const CameraPlan& cam) {
    glUseProgram(p.id);
    Uniform(p.Loc("u_viewProjection"), cam.viewProjection);
    Uniform(p.Loc("u_view"), cam.view);
    int fogMode = RenderSettings::fog() ? static_cast<int>(RenderSettings::fogMode()) : 0;
    glUniform1i(p.Loc("u_fogMode"), fogMode);
    glUniform3f(p.Loc("u_fogParams"), RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(),
                RenderSettings::fogDensity());
    Uniform3(p.Loc("u_fogColor"), RenderSettings::fogColor());
    glUniform1i(p.Loc("u_mainTex"), 0);
    if (&p != &_lit) return;
    Light* sun = Light::sun();
    Color ambient = RenderSettings::ambientLight() * RenderSettings::ambientIntensity();
    Color direct = Color::black();
    Vector3 towards = Vector3::up();
    if (sun) {
        direct = sun->color() * sun->intensity();
        towards = sun->transform().forward() * -1.0f;
        ambient += direct * (0.1f * sun->indirectMultiplier());
    }
    glUniform3f(p.Loc("u_lightDirection"), towards.x, towards.y, towards.z);
    Uniform3(p.Loc("u_lightColor"), direct);
    Uniform3(p.Loc("u_indirect"), ambient);
    const detail::ShadowPlan& shadow = _plan.shadow;
    glUniform1i(p.Loc("u_shadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glUniform1i(p.Loc("u_shadowMode"), shadow.light ? (shadow.soft ? 2 : 1) : 0);
    glUniform1f(p.Loc("u_shadowStrength"), shadow.strength);
    glUniform1f(p.Loc("u_shadowBias"), shadow.depthBias);
    glUniform1f(p.Loc("u_normalOffset"), shadow.normalOffset);
    glUniform2f(p.Loc("u_shadowTexel"), 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    Uniform3(p.Loc("u_shadowColor"), RenderSettings::subtractiveShadowColor());
    Uniform(p.Loc("u_lightViewProjection"), shadow.viewProjection);
}

void GlesRenderPipeline::DrawMeshes(const CameraPlan& cam, const std::vector<MeshBatch>& batches, bool transparent) {
    Program* current = nullptr;
    for (const MeshBatch& b : batches) {
        const Material& m = *b.material;
        Program* p = m.shader().kind() == ShaderKind::Lit ? &_lit : &_unlit;
        if (p != current) {
            SetFrameUniforms(*p, cam);
            current = p;
        }
        if (p == &_lit)
            glUniform1i(p->Loc("u_shadowMode"),
                        _plan.shadow.light && b.receiveShadows ? (_plan.shadow.soft ? 2 : 1) : 0);
        Uniform(p->Loc("u_color"), m.color());
        Bind(m.mainTexture(), 0);
        if (transparent || m.shader().transparent()) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        DrawBatch(b);
        _stats.instances += static_cast<int>(b.models.size());
    }
}

void GlesRenderPipeline::DrawOutlines(const CameraPlan& cam) {
    if (cam.outlines.empty()) return;
    glUseProgram(_outline.id);
    Uniform(_outline.Loc("u_viewProjection"), cam.viewProjection);
    glUniform2f(_outline.Loc("u_viewport"), cam.viewport.width, cam.viewport.height);
    glDisable(GL_BLEND);
    auto drawPart = [&](const std::pair<const Mesh*, Matrix4x4>& part) {
        GpuMesh& g = Upload(*part.first);
        UploadInstances({part.second});
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.first->indices().size()), GL_UNSIGNED_INT, nullptr);
        ++_stats.drawCalls;
        _stats.triangles += static_cast<int>(part.first->indices().size() / 3);
    };
    for (const OutlineGroup& group : cam.outlines) {
        if (group.masked) {
            if (++_stencilRef > 255) {
                glStencilMask(0xFF);
                glClear(GL_STENCIL_BUFFER_BIT);
                _stencilRef = 1;
            }
            // The object's own pixels, whatever is in front of them.
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            glStencilFunc(GL_ALWAYS, _stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glCullFace(GL_BACK);
            glUniform1f(_outline.Loc("u_width"), 0.0f);
            for (const auto& part : group.parts) drawPart(part);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilFunc(GL_NOTEQUAL, _stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glStencilMask(0x00);
        } else {
            glDisable(GL_STENCIL_TEST);
            glDepthMask(GL_TRUE);
        }
        switch (group.mode) {
            case OutlineMode::Always:
                glDisable(GL_DEPTH_TEST);
                break;
            case OutlineMode::VisibleOnly:
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
                break;
            case OutlineMode::HiddenOnly:
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_GREATER);
                break;
        }
        glCullFace(GL_FRONT);
        glUniform1f(_outline.Loc("u_width"), group.width);
        Uniform(_outline.Loc("u_color"), group.color);
        for (const auto& part : group.parts) drawPart(part);
        glCullFace(GL_BACK);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
}

void GlesRenderPipeline::DrawDynamic(const CameraPlan& cam, const DynamicBatch& batch) {
    if (batch.indices.empty()) return;
    const Material& m = batch.material ? *batch.material : detail::DefaultParticleMaterial();
    SetFrameUniforms(_dynamic, cam);
    Uniform(_dynamic.Loc("u_color"), m.color());
    Bind(m.mainTexture(), 0);
    if (m.shader().transparent()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(detail::DynamicVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * 4), batch.indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
    glEnable(GL_CULL_FACE);
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int>(batch.indices.size() / 3);
}

void GlesRenderPipeline::DrawUi() {
    static_assert(kUiTextureSlots == 8, "the UI fragment shader samples eight slots");
    detail::PlanUiDraws(_uiBatch, mergeUiDraws(), _uiDraws, &_uiSlots);
    if (_uiDraws.empty()) return;
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(_ui.id);
    glUniform2f(_ui.Loc("u_screen"), static_cast<float>(_width), static_cast<float>(_height));
    static const GLint units[kUiTextureSlots] = {0, 1, 2, 3, 4, 5, 6, 7};
    glUniform1iv(_ui.Loc("u_textures"), kUiTextureSlots, units);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiSlotVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiSlots.size()), _uiSlots.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiBatch.vertices().size() * sizeof(UiVertex)),
                 _uiBatch.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiBatch.indices().size() * 4),
                 _uiBatch.indices().data(), GL_STREAM_DRAW);
    for (const detail::UiDraw& draw : _uiDraws) {
        const Material& m = draw.material ? *draw.material : detail::DefaultUiMaterial();
        Uniform(_ui.Loc("u_color"), m.color());
        glUniform1f(_ui.Loc("u_desaturate"), m.GetFloat("_Desaturate"));
        for (int slot = 0; slot < draw.textureCount; ++slot) Bind(draw.textures[slot], slot);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(draw.firstIndex) * 4));
        ++_stats.drawCalls;
        ++_stats.uiDrawCalls;
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

void GlesRenderPipeline::Render() {
    int width = std::max(1, Screen::width()), height = std::max(1, Screen::height());
    EnsureTarget(width, height);
    detail::BuildFramePlan(_plan, width, height);
    FillOverlays(_uiBatch);
    _stats = RenderStats{};
    _stats.frame = Time::frameCount();

    glFrontFace(GL_CW);  // the engine's triangles wind clockwise seen from outside
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (_plan.shadow.light) RenderShadow(_plan.shadow);

    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    if (_plan.cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (const CameraPlan& cam : _plan.cameras) {
        ++_stats.cameras;
        _stats.visibleRenderers += cam.visible;
        _stats.culledRenderers += cam.culled;
        _stats.particles += cam.particles;
        GLint x = static_cast<GLint>(std::lround(cam.viewport.x)), y = static_cast<GLint>(std::lround(cam.viewport.y));
        GLsizei w = static_cast<GLsizei>(std::lround(cam.viewport.width));
        GLsizei h = static_cast<GLsizei>(std::lround(cam.viewport.height));
        glViewport(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        GLbitfield clear = 0;
        if (cam.clearColor) {
            glClearColor(cam.clear.r, cam.clear.g, cam.clear.b, 1);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (cam.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        if (clear) glClear(clear);
        _stencilRef = 0;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        DrawMeshes(cam, cam.opaque, false);
        DrawOutlines(cam);
        for (const detail::TransparentItem& item : cam.transparent) {
            if (item.dynamic)
                DrawDynamic(cam, cam.dynamics[item.index]);
            else
                DrawMeshes(cam, {cam.transparentMeshes[item.index]}, true);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    DrawUi();
    _uiBatch.Clear();
    glBindVertexArray(0);
    _hasFrame = true;
    if (GLenum e = glGetError(); e != GL_NO_ERROR && !_loggedError) {
        _loggedError = true;
        Log::Error("The renderer hit GL error " + std::to_string(e) + " in frame " + std::to_string(_stats.frame));
    }
    Present();
}

void GlesRenderPipeline::Present() {
    Window* window = Window::Current();
    if (!window) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int dw = window->drawableWidth(), dh = window->drawableHeight();
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                      dw == _width && dh == _height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    window->Present();
}

bool GlesRenderPipeline::ReadPixels(Image& image, std::string& error) {
    if (!_hasFrame) {
        error = "no frame has been drawn yet";
        return false;
    }
    image.width = _width;
    image.height = _height;
    image.pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    for (Color32& p : image.pixels) p.a = 255;  // the screen is opaque
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    return true;
}

}  // namespace

std::unique_ptr<RenderPipeline> CreateGlesRenderPipeline(std::string& error) {
    auto pipeline = std::make_unique<GlesRenderPipeline>();
    if (!pipeline->Init(error)) return nullptr;
    return pipeline;
}

}  // namespace platform
