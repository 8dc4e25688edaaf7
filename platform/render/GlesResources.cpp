/*
 * Creates, refreshes and deletes the renderer's GL objects. Init builds everything of fixed shape
 * once: programs, the vertex arrays for dynamic and UI geometry, and the shadow map. The rest is
 * made on demand: EnsureTarget sizes the off-screen framebuffer, while Upload and Bind fill the
 * mesh and texture caches and do no transfer when the stored version still matches. Cache entries
 * live until OnResourceFreed or the destructor removes them.
 */
#include "platform/render/GlesRenderPipeline.h"

namespace platform::gles {

namespace {

using detail::CameraPlan;
using detail::MeshBatch;

// Returns a shader the caller must delete, or 0 with the driver's log in error; the failed shader
// is already deleted by then.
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

// On a compile failure program.id stays 0. On a link failure it keeps the new name, which the
// pipeline's destructor later deletes.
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
    // Deleting an attached shader only marks it; GL frees it once the program goes, so nothing
    // else has to track the two shaders.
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

}  // namespace

bool GlesRenderPipeline::Init(std::string& error) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Compares the 11 characters up to the major version, so 3.0, 3.1 and 3.2 all pass.
    // glGetString returns null when no context is current, hence the null test first.
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("the GL context is not OpenGL ES 3 (") + (version ? version : "no context") + ")";
        return false;
    }
    using namespace detail::shaders;
    // The chain stops at the first failure, so error describes that program. The lit and unlit
    // programs share a vertex shader and therefore read the same mesh attributes.
    if (!Link(_lit, kMeshVertex, kLitFragment, error) || !Link(_unlit, kMeshVertex, kUnlitFragment, error) ||
        !Link(_shadow, kShadowVertex, kDepthFragment, error) ||
        !Link(_outline, kOutlineVertex, kOutlineFragment, error) ||
        !Link(_dynamic, kDynamicVertex, kDynamicFragment, error) || !Link(_ui, kUiVertex, kUiFragment, error))
        return false;
    // Must exist before the first Upload, which records this buffer's name in each mesh's vertex
    // array.
    glGenBuffers(1, &_instanceBuffer);

    glGenVertexArrays(1, &_dynamicVao);
    glGenBuffers(1, &_dynamicVbo);
    glGenBuffers(1, &_dynamicIbo);
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    // The element buffer binding is stored in the bound vertex array, so it has to follow
    // glBindVertexArray. The array buffer binding is not; each attribute pointer captures it
    // instead.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _dynamicIbo);
    // Position 12 bytes, uv 8, colour 4: the stride and the offsets 0, 12 and 20 below rely on
    // this size.
    static_assert(sizeof(detail::DynamicVertex) == 24);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(3);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<void*>(20));

    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glGenBuffers(1, &_uiIbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
    // Position 8 bytes, uv 8, colour 4, giving offsets 0, 8 and 16.
    static_assert(sizeof(UiVertex) == 20);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 20, reinterpret_cast<void*>(16));
    glGenBuffers(1, &_uiSlotVbo);
    // The slot is one byte per vertex in a buffer of its own, so attribute 4 captures a different
    // buffer from the three above.
    glBindBuffer(GL_ARRAY_BUFFER, _uiSlotVbo);
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 1, GL_UNSIGNED_BYTE, 1, nullptr);
    // Unbinds so that a later element buffer binding cannot alter the UI vertex array.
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
    // Sampling returns the result of a depth comparison instead of the depth: 1 where the
    // reference is at most the stored value, 0 where it is greater. With linear filtering GL may
    // blend neighbouring results into a fraction.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    // The framebuffer has depth only, so colour drawing and reading are switched off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow-map framebuffer is not complete";
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL keeps an error flag until it is read, so this one check covers the calls above, and would
    // also report an error left pending before Init.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Also works after an Init that stopped halfway: names not yet generated are 0, and the glDelete
// calls ignore 0.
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

// The pointer serves only as a key and is never dereferenced. Without the erase, a new asset
// allocated at the same address could match the old entry and its version, and be drawn with the
// old data. A resource in neither map is a no-op.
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

// Returns at once when the size is unchanged, without binding _fbo, so callers cannot count on
// this call to bind it. On a new size the same three GL names are kept and only their storage is
// replaced.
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
    // One packed renderbuffer holds 24 depth bits and 8 stencil bits, and is attached to both
    // points together below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    // New storage has undefined contents, so the earlier frame no longer counts.
    _hasFrame = false;
}

// The reference stays valid while other meshes are added, since unordered_map does not move its
// elements; it ends when OnResourceFreed erases the entry.
GlesRenderPipeline::GpuMesh& GlesRenderPipeline::Upload(const Mesh& mesh) {
    GpuMesh& g = _meshes[&mesh];
    if (g.vao && g.version == mesh.version()) return g;
    // The attribute layout is described once per mesh. Later versions refill the same buffers, so
    // the pointers recorded here still apply.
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
        // From here the attributes read the instance buffer shared by all meshes, not this mesh's
        // vertices.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // A matrix attribute takes one location per column: 5 to 8 hold the model matrix at bytes
        // 0, 16, 32 and 48. Divisor 1 advances them once per instance rather than per vertex.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(5 + i);
            glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * 4,
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(i * 16)));
            glVertexAttribDivisor(5 + i, 1);
        }
        // The normal matrix follows in locations 9 to 11 at bytes 64, 76 and 88, ending at the
        // 100-byte stride.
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
    // Without normals the smoothed ones stay zero, while the ordinary normal falls back to up
    // further down.
    if (!normals.empty()) {
        struct Key {
            // Positions are matched exactly, with no tolerance: vertices a rounding error apart
            // are not merged.
            float x, y, z;
            bool operator==(const Key&) const = default;
        };
        struct Hash {
            size_t operator()(const Key& k) const {
                // The shifts make the order of coordinates count; a plain xor would hash (1, 2, 0)
                // and (2, 1, 0) alike.
                return std::hash<float>{}(k.x) ^ (std::hash<float>{}(k.y) << 1) ^ (std::hash<float>{}(k.z) << 2);
            }
        };
        // Holds sums, not averages, as normalising makes the division needless. At a cube corner
        // (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), which becomes about 0.577 on each axis
        // for all three vertices.
        std::unordered_map<Key, Vector3, Hash> sums;
        for (size_t i = 0; i < positions.size(); ++i)
            sums[{positions[i].x, positions[i].y, positions[i].z}] += normals[i];
        for (size_t i = 0; i < positions.size(); ++i)
            smooth[i] = sums[{positions[i].x, positions[i].y, positions[i].z}].normalized();
    }
    std::vector<unsigned char> data(positions.size() * kMeshStride);
    for (size_t i = 0; i < positions.size(); ++i) {
        unsigned char* v = data.data() + i * kMeshStride;
        // An empty array selects a default for the whole mesh; a non-empty one is indexed by
        // vertex and must be as long as positions.
        Vector3 n = normals.empty() ? Vector3::up() : normals[i];
        Vector2 t = uv.empty() ? Vector2() : uv[i];
        Color32 c = colors.empty() ? Color32(255, 255, 255, 255) : colors[i];
        // Eight floats fill bytes 0 to 31, up to the colour at 32.
        float f[8] = {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, t.x, t.y};
        std::memcpy(v, f, sizeof f);
        unsigned char rgba[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(v + 32, rgba, 4);
        float s[3] = {smooth[i].x, smooth[i].y, smooth[i].z};
        std::memcpy(v + 36, s, sizeof s);
    }
    // The vertex array comes first because it selects which index buffer the second glBufferData
    // fills. The vertex buffer needs its own bind: on a first upload the instance buffer is still
    // bound here.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * 4), mesh.indices().data(),
                 GL_STATIC_DRAW);
    g.version = mesh.version();
    return g;
}

// Leaves the given unit active and the texture bound to it. A null texture shares the cache entry
// of the white one.
GLuint GlesRenderPipeline::Bind(const Texture2D* texture, int unit) {
    if (!texture) texture = &Texture2D::white();
    GpuTexture& g = _textures[texture];
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // A new entry starts at version 0, so the first upload relies on the texture's version being
    // something else.
    if (g.version != texture->version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels().data());
        GLint filter = texture->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint wrap = texture->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        // Only level 0 is supplied, and GL's default minifying filter expects mipmaps; without
        // this setting the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = texture->version();
    }
    return g.id;
}

}  // namespace platform::gles
