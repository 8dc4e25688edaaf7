// The passes of the GLES3 renderer: shadow, meshes, outlines, dynamic meshes, UI, then the present.
#include "platform/render/GlesRenderPipeline.h"

namespace platform {
namespace gles {

namespace {

using detail::CameraPlan;
using detail::DynamicBatch;
using detail::MeshBatch;
using detail::OutlineGroup;

// Location -1 means that the linked program has no such uniform. GL_FALSE passes the 16 floats as
// they are, so the matrix must be stored by columns.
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
    // A matrix flattened along an axis has no inverse; zero normals are used instead of dividing
    // by zero. For a scale of (2, 1, 1) det is 2 and the diagonal becomes 0.5, 1, 1, which tilts
    // normals correctly on the stretched surface.
    float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Cofactor matrix / det is the inverse transpose; co[r * 3 + col] is row r. Columns out.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = co[row * 3 + col] * inv;
}

// Alpha blending without depth writes for transparent materials; opaque ones write depth.
void SetBlending(bool transparent) {
    if (transparent) {
        glEnable(GL_BLEND);
        // Colour is blended by source alpha while the target keeps its own alpha (source factor
        // zero, destination factor one), so transparent draws do not make holes in the target's
        // opaque alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace

// Packs each instance as the 16 floats of its model matrix followed by 9 of its normal matrix,
// then replaces the whole instance buffer. The buffer holds one batch at a time, so this must run
// right before the draw that reads it. The staging vector keeps its capacity between calls.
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

// Draws all instances of a batch with the program and state the caller has set up. The shadow pass
// shares it, so it must not touch the batch's material, which is null there.
void GlesRenderPipeline::DrawBatch(const MeshBatch& batch) {
    GpuMesh& g = Upload(*batch.mesh);
    UploadInstances(batch.models);
    const SubMesh s = batch.Range();
    glBindVertexArray(g.vao);
    // The offset is in bytes and indices are 32 bits wide, so an indexStart of 30 becomes 120.
    glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(s.indexStart) * 4),
                            static_cast<GLsizei>(batch.models.size()));
    ++_stats.drawCalls;
    _stats.triangles += s.indexCount / 3 * static_cast<int>(batch.models.size());
}

void GlesRenderPipeline::RenderShadow(const detail::ShadowPlan& shadow) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear obeys both the scissor box and the depth mask; a leftover of either could keep old
    // depths in the shadow map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves. It is switched off after the loop, or the camera passes
    // would be shifted as well.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(_shadow.id);
    Uniform(_shadow.Loc("u_viewProjection"), shadow.viewProjection);
    for (const MeshBatch& b : shadow.casters) {
        DrawBatch(b);
        ++_stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Makes the program current and sets what stays the same for one camera. Uniforms belong to a
// program, so this is needed again after a switch and for each new camera.
void GlesRenderPipeline::SetFrameUniforms(Program& p, const CameraPlan& cam) {
    glUseProgram(p.id);
    Uniform(p.Loc("u_viewProjection"), cam.viewProjection);
    Uniform(p.Loc("u_view"), cam.view);
    // Mode 0 tells the shader that fog is off; the other fog values are sent regardless.
    int fogMode = RenderSettings::fog() ? static_cast<int>(RenderSettings::fogMode()) : 0;
    glUniform1i(p.Loc("u_fogMode"), fogMode);
    glUniform3f(p.Loc("u_fogParams"), RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(),
                RenderSettings::fogDensity());
    Uniform3(p.Loc("u_fogColor"), RenderSettings::fogColor());
    glUniform1i(p.Loc("u_mainTex"), 0);
    // Lighting and shadow uniforms concern the lit program alone; the others are done here.
    if (&p != &_lit) return;
    Light* sun = Light::sun();
    Color ambient = RenderSettings::ambientLight() * RenderSettings::ambientIntensity();
    Color direct = Color::black();
    // Without a sun the direction still needs a valid unit vector, while the black colour makes
    // its light add nothing.
    Vector3 towards = Vector3::up();
    if (sun) {
        direct = sun->color() * sun->intensity();
        towards = sun->transform().forward() * -1.0f;
        // A tenth of the sunlight is treated as bounced light: a white sun of intensity 1 with
        // multiplier 1 adds 0.1 to each ambient channel.
        ambient += direct * (0.1f * sun->indirectMultiplier());
    }
    glUniform3f(p.Loc("u_lightDirection"), towards.x, towards.y, towards.z);
    Uniform3(p.Loc("u_lightColor"), direct);
    Uniform3(p.Loc("u_indirect"), ambient);
    const detail::ShadowPlan& shadow = _plan.shadow;
    glUniform1i(p.Loc("u_shadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    // 0 is no shadow, 1 hard and 2 soft. DrawMeshes sets this again for each lit batch, because
    // receiving is a property of the batch.
    glUniform1i(p.Loc("u_shadowMode"), shadow.light ? (shadow.soft ? 2 : 1) : 0);
    glUniform1f(p.Loc("u_shadowStrength"), shadow.strength);
    glUniform1f(p.Loc("u_shadowBias"), shadow.depthBias);
    glUniform1f(p.Loc("u_normalOffset"), shadow.normalOffset);
    glUniform2f(p.Loc("u_shadowTexel"), 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    Uniform3(p.Loc("u_shadowColor"), RenderSettings::subtractiveShadowColor());
    Uniform(p.Loc("u_lightViewProjection"), shadow.viewProjection);
}

// Draws the batches in the order given and sets the frame uniforms only when the program changes.
// Nothing is remembered between calls, so the first batch of each call sets them again.
void GlesRenderPipeline::DrawMeshes(const CameraPlan& cam, const std::vector<MeshBatch>& batches, bool transparent) {
    Program* current = nullptr;
    for (const MeshBatch& b : batches) {
        const Material& m = *b.material;
        // Any shader kind other than Lit is drawn unlit.
        Program* p = m.shader().kind() == ShaderKind::Lit ? &_lit : &_unlit;
        if (p != current) {
            SetFrameUniforms(*p, cam);
            current = p;
        }
        // The value stays in the program until changed, so it is written for both cases; otherwise
        // a batch that receives no shadows would pass its 0 on to the next.
        if (p == &_lit)
            glUniform1i(p->Loc("u_shadowMode"),
                        _plan.shadow.light && b.receiveShadows ? (_plan.shadow.soft ? 2 : 1) : 0);
        Uniform(p->Loc("u_color"), m.color());
        Bind(m.mainTexture(), 0);
        // Either condition turns blending on: an opaque shader placed in the transparent list by
        // its queue is blended too and writes no depth.
        SetBlending(transparent || m.shader().transparent());
        DrawBatch(b);
        _stats.instances += static_cast<int>(b.models.size());
    }
}

// Masked groups are drawn in two steps: the meshes first mark their own pixels in the stencil,
// then the widened hull is drawn where that mark is absent. Unmasked groups draw just the hull. It
// runs after the opaque meshes because the depth modes compare against their depths.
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
        // Draws the full index buffer, whatever its submeshes. A draw without instancing reads the
        // first entry of the instance buffer, which is the one matrix uploaded above.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part.first->indices().size()), GL_UNSIGNED_INT, nullptr);
        ++_stats.drawCalls;
        _stats.triangles += static_cast<int>(part.first->indices().size() / 3);
    };
    for (const OutlineGroup& group : cam.outlines) {
        if (group.masked) {
            // Each masked group gets its own stencil value, so the mark of one object does not
            // block the outline of another. Eight bits hold 1 to 255; the 256th group clears the
            // buffer and starts again at 1. The write mask must be opened first, since the
            // previous group left it at 0 and the clear would do nothing.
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
            // Colour and depth stay untouched in this step; only the stencil is written.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glCullFace(GL_BACK);
            glUniform1f(_outline.Loc("u_width"), 0.0f);
            for (const auto& part : group.parts) drawPart(part);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // The hull passes where the stencil differs from this group's value, that is, outside
            // the silhouette. The zero write mask keeps the mark intact while the hull is drawn.
            glStencilFunc(GL_NOTEQUAL, _stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glStencilMask(0x00);
        } else {
            glDisable(GL_STENCIL_TEST);
            glDepthMask(GL_TRUE);
        }
        // VisibleOnly passes where the hull is no farther than the stored depth, HiddenOnly where
        // it lies behind it, and Always ignores depth.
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
        // Showing the hull's back faces leaves the side nearest the viewer open, so an unmasked
        // hull surrounds the object instead of covering it.
        glCullFace(GL_FRONT);
        glUniform1f(_outline.Loc("u_width"), group.width);
        Uniform(_outline.Loc("u_color"), group.color);
        for (const auto& part : group.parts) drawPart(part);
        glCullFace(GL_BACK);
        // Puts back the stencil and depth tests that the next group and the transparent draws
        // expect. The depth mask is not restored here; SetBlending sets it before each later mesh
        // or dynamic draw.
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
    SetBlending(m.shader().transparent());
    // Ribbon quads can turn either side to the camera as the trail bends, so culling would leave
    // holes. It is enabled again below for the meshes that may follow.
    glDisable(GL_CULL_FACE);
    // Must come before the index upload: the element buffer binding is part of the vertex array,
    // so the upload goes to whichever buffer the bound array holds.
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
    // Fills both the draw list and one slot byte per vertex, which the shader uses to pick a
    // texture. Returning on an empty list happens before any GL state is changed.
    detail::PlanUiDraws(_uiBatch, mergeUiDraws(), _uiDraws, &_uiSlots);
    if (_uiDraws.empty()) return;
    // The UI covers the whole target, not the viewport of the last camera. With the depth test off
    // nothing is written to depth either, so draws stack in submission order.
    glViewport(0, 0, _width, _height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(_ui.id);
    glUniform2f(_ui.Loc("u_screen"), static_cast<float>(_width), static_cast<float>(_height));
    // Sampler i reads texture unit i, which matches the slot numbers PlanUiDraws hands out.
    static const GLint units[kUiTextureSlots] = {0, 1, 2, 3, 4, 5, 6, 7};
    glUniform1iv(_ui.Loc("u_textures"), kUiTextureSlots, units);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiSlotVbo);
    // The slots live in a buffer of their own, parallel to the vertices, so both must be uploaded
    // from the same UI batch.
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
        // Units beyond textureCount may still hold textures of an earlier draw; no vertex of this
        // draw refers to them.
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

// Runs one frame: plan, shadow map, cameras in order, UI, then present. The statistics are cleared
// before the first pass because the draw helpers add to them as they go.
void GlesRenderPipeline::Render() {
    // A minimized window can report size 0; at least one pixel keeps the render target valid.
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

    // The shadow pass leaves its own framebuffer and viewport bound, so the main target is set
    // even when the size has not changed.
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // With no camera to clear the target, it would go on showing the previous frame beneath the
    // UI.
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
        // The viewport does not limit glClear, the scissor box does. Without it a small overlay
        // camera would wipe what earlier cameras drew outside its rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        GLbitfield clear = 0;
        if (cam.clearColor) {
            glClearColor(cam.clear.r, cam.clear.g, cam.clear.b, 1);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (cam.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        // Outlines and transparent draws of the previous camera may have closed these masks, and a
        // closed mask would make the clear below skip that buffer.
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
        // Follows the plan's order without regrouping, since blending depends on it. Meshes are
        // passed one batch at a time so that dynamic batches can come between them.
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
    // Emptied only after DrawUi has uploaded the vertices and indices, so the next frame's
    // overlays start from nothing.
    _uiBatch.Clear();
    // Unbinding keeps a later element buffer binding from being recorded in the last vertex array
    // used.
    glBindVertexArray(0);
    _hasFrame = true;
    // glGetError runs in each frame, but only the first error is logged, so a lasting fault does
    // not flood the log.
    if (GLenum e = glGetError(); e != GL_NO_ERROR && !_loggedError) {
        _loggedError = true;
        Log::Error("The renderer hit GL error " + std::to_string(e) + " in frame " + std::to_string(_stats.frame));
    }
    Present();
}

// Copies the finished target to the window and shows it. Without a window the frame simply stays
// in the framebuffer, where ReadPixels can still fetch it.
void GlesRenderPipeline::Present() {
    Window* window = Window::Current();
    if (!window) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int dw = window->drawableWidth(), dh = window->drawableHeight();
    // Equal sizes are copied pixel for pixel; otherwise linear filtering smooths the scaling. The
    // scissor test affects blits too and must be off by now, as Render leaves it.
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
    // Both factors are widened before multiplying, so the product is not computed in int.
    image.pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL delivers the bottom row first, so pixels[0] is the lower left corner. The call waits
    // until the GPU has finished the frame, which makes it costly to use in each one.
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    for (Color32& p : image.pixels) p.a = 255;  // the screen is opaque
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    return true;
}

}  // namespace gles

// When Init fails, the half-built pipeline is destroyed and null is returned; the caller must
// check for that before use.
std::unique_ptr<RenderPipeline> CreateGlesRenderPipeline(std::string& error) {
    auto pipeline = std::make_unique<gles::GlesRenderPipeline>();
    if (!pipeline->Init(error)) return nullptr;
    return pipeline;
}

}  // namespace platform
