/*
 * Supplies GLSL ES 3.00 program text as constant strings, joined at build time from raw literals
 * and macros that hold the shared attribute and fog code. Stages meet by name: what a fragment
 * stage reads as an in variable must be an out variable of the same name and type in the vertex
 * stage it is linked with. Attribute locations are fixed in the text, so the vertex layouts set up
 * on the CPU have to use the same numbers. Each string opens directly with its #version line,
 * because GLSL ES accepts nothing before that directive.
 */
#include "platform/render/ShaderSources.h"

namespace platform::detail::shaders {

// The per-instance attributes of the instanced draws: the model matrix by columns, and the normal
// matrix (the inverse transpose of the model's upper 3x3) by columns.
#define EVO_INSTANCE_MODEL                     \
    "layout(location = 5) in vec4 a_model0;\n" \
    "layout(location = 6) in vec4 a_model1;\n" \
    "layout(location = 7) in vec4 a_model2;\n" \
    "layout(location = 8) in vec4 a_model3;\n"
// Kept apart from the model columns so that kShadowVertex, which needs no normals, can take the
// model matrix alone. The inverse transpose keeps normals perpendicular under uneven scale: with x
// scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0), which kMeshVertex then normalizes.
#define EVO_INSTANCE_NORMAL                      \
    "layout(location = 9) in vec3 a_normal0;\n"  \
    "layout(location = 10) in vec3 a_normal1;\n" \
    "layout(location = 11) in vec3 a_normal2;\n"

// v_depth is the distance in front of the camera along the view axis: a point at view z = -10
// gives 10, the positive value applyFog expects. The shadow lookup is shifted along the world
// normal by u_normalOffset to reduce self-shadowing, while gl_Position keeps the unshifted point.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
)" EVO_INSTANCE_MODEL EVO_INSTANCE_NORMAL R"(uniform mat4 u_viewProjection;
uniform mat4 u_view;
uniform mat4 u_lightViewProjection;
uniform float u_normalOffset;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_depth;
out vec4 v_shadow;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(a_normal0, a_normal1, a_normal2) * a_normal);
    v_normal = n;
    v_uv = a_uv;
    v_color = a_color;
    v_depth = -(u_view * world).z;
    v_shadow = u_lightViewProjection * (world + vec4(n * u_normalOffset, 0.0));
    gl_Position = u_viewProjection * world;
}
)";

// Fog shared by the world fragment shaders: mode 0 off, 1 linear, 2 exp, 3 exp2;
// u_fogParams = (start, end, density).
#define EVO_FOG                                                                                     \
    "uniform int u_fogMode;\n"                                                                      \
    "uniform vec3 u_fogParams;\n"                                                                   \
    "uniform vec3 u_fogColor;\n"                                                                    \
    "vec3 applyFog(vec3 c, float d) {\n"                                                            \
    "    if (u_fogMode == 0) return c;\n"                                                           \
    "    float f;\n"                                                                                \
    "    if (u_fogMode == 1) f = (u_fogParams.y - d) / max(u_fogParams.y - u_fogParams.x, 1e-5);\n" \
    "    else if (u_fogMode == 2) f = exp(-u_fogParams.z * d);\n"                                   \
    "    else { float x = u_fogParams.z * d; f = exp(-x * x); }\n"                                  \
    "    return mix(u_fogColor, c, clamp(f, 0.0, 1.0));\n"                                          \
    "}\n"

// occlusion returns 0 for lit and 1 for blocked. Points outside the shadow map count as lit, and
// soft mode averages 3x3 comparisons, so 3 lit taps of 9 give 0.67. main removes direct light
// only, with a floor of the full colour tinted towards u_shadowColor: for albedo 1, indirect 0.25,
// direct 0.5, shade 0.5 and shadow colour 0.4, removed is 0.5 and floorColor is 0.75 * 0.7 =
// 0.525, so 0.525 is used. GLSL ES gives sampler2DShadow no default precision, hence its precision
// line.
const char* const kLitFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp sampler2DShadow;\n" EVO_FOG R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_depth;
in vec4 v_shadow;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform vec3 u_lightDirection;   // towards the light
uniform vec3 u_lightColor;       // colour times intensity
uniform vec3 u_indirect;         // ambient and bounce
uniform sampler2DShadow u_shadowMap;
uniform int u_shadowMode;        // 0 none, 1 hard, 2 soft
uniform float u_shadowStrength;
uniform float u_shadowBias;
uniform vec2 u_shadowTexel;
uniform vec3 u_shadowColor;
out vec4 o_color;
float occlusion() {
    if (u_shadowMode == 0) return 0.0;
    vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 0.0;
    p.z -= u_shadowBias;
    if (u_shadowMode == 1) return 1.0 - texture(u_shadowMap, p);
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(u_shadowMap, vec3(p.xy + vec2(x, y) * u_shadowTexel, p.z));
    return 1.0 - lit / 9.0;
}
void main() {
    vec4 albedo = texture(u_mainTex, v_uv) * u_color * v_color;
    vec3 n = normalize(v_normal);
    vec3 direct = u_lightColor * max(dot(n, u_lightDirection), 0.0);
    vec3 full = albedo.rgb * (u_indirect + direct);
    float shade = occlusion() * u_shadowStrength;
    vec3 removed = full - albedo.rgb * direct * shade;
    vec3 floorColor = full * mix(vec3(1.0), u_shadowColor, shade);
    o_color = vec4(applyFog(max(removed, floorColor), v_depth), albedo.a);
}
)";

// Fog changes rgb only; alpha passes through, so blending still sees the surface's own opacity. In
// linear mode with start 10 and end 30, a depth of 15 gives f = 15 / 20 = 0.75, three quarters
// surface colour and one quarter fog.
const char* const kUnlitFragment =
    "#version 300 es\n"
    "precision highp float;\n" EVO_FOG R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_depth;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
out vec4 o_color;
void main() {
    vec4 c = texture(u_mainTex, v_uv) * u_color * v_color;
    o_color = vec4(applyFog(c.rgb, v_depth), c.a);
}
)";

// No out variables are written, so the fragment stage linked with this one must read none, as
// kDepthFragment does.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
)" EVO_INSTANCE_MODEL R"(uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
}
)";

// The depth value comes from gl_Position through the normal depth write; the constant colour
// carries no information.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// The hull: pushed out along the smoothed normal by u_width pixels in clip space.
const char* const kOutlineVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec3 a_smoothNormal;
)" EVO_INSTANCE_MODEL EVO_INSTANCE_NORMAL R"(uniform mat4 u_viewProjection;
uniform vec2 u_viewport;
uniform float u_width;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 clip = u_viewProjection * (model * vec4(a_position, 1.0));
    vec3 n = mat3(a_normal0, a_normal1, a_normal2) * a_smoothNormal;
    vec2 dir = (u_viewProjection * vec4(n, 0.0)).xy;
    if (dot(dir, dir) > 1e-12) clip.xy += normalize(dir) * (u_width * 2.0 / u_viewport) * clip.w;
    gl_Position = clip;
}
)";

// Neither light nor fog is applied, so the outline keeps its colour at any distance. In
// kOutlineVertex, clip space spans 2 units across the viewport, so 3 pixels of 1200 are 3 * 2 /
// 1200 = 0.005; multiplying by clip.w cancels the later perspective divide and keeps the width
// constant on screen.
const char* const kOutlineFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

// Positions arrive in world space, so there is no model matrix and no instance attribute. The
// constant normal only fills the v_normal input that the unlit fragment stage declares and does
// not use.
const char* const kDynamicVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform mat4 u_view;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_depth;
void main() {
    v_normal = vec3(0.0, 1.0, 0.0);
    v_uv = a_uv;
    v_color = a_color;
    v_depth = -(u_view * vec4(a_position, 1.0)).z;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Both names hold the same pointer, so an edit to the unlit source also changes particles and
// trails. Its inputs must stay within what kDynamicVertex writes; v_shadow, for example, is not
// among them.
const char* const kDynamicFragment = kUnlitFragment;

// Pixel positions map to clip space with y = 0 at the bottom: x = 480 on a 1920 wide screen gives
// 0.25 * 2 - 1 = -0.5. The slot is an integer, which GLSL ES lets a fragment stage read only as
// flat, and its attribute needs an integer vertex pointer. In kUiFragment, a slot above 7 would
// read texture 7.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in uint a_slot;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
flat out uint v_slot;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_slot = a_slot;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The slots are picked with constant indices, as GLSL ES 3.00 requires of sampler arrays; a
// triangle reads one slot throughout (flat), and UI textures have no mipmaps, so the branch does
// not change what a sample returns.
const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
flat in uint v_slot;
uniform sampler2D u_textures[8];
uniform vec4 u_color;
uniform float u_desaturate;
out vec4 o_color;
vec4 Sample() {
    if (v_slot < 4u) {
        if (v_slot < 2u) return v_slot == 0u ? texture(u_textures[0], v_uv) : texture(u_textures[1], v_uv);
        return v_slot == 2u ? texture(u_textures[2], v_uv) : texture(u_textures[3], v_uv);
    }
    if (v_slot < 6u) return v_slot == 4u ? texture(u_textures[4], v_uv) : texture(u_textures[5], v_uv);
    return v_slot == 6u ? texture(u_textures[6], v_uv) : texture(u_textures[7], v_uv);
}
void main() {
    vec4 c = Sample() * u_color * v_color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    o_color = vec4(mix(c.rgb, vec3(grey), clamp(u_desaturate, 0.0, 1.0)), c.a);
}
)";

}  // namespace platform::detail::shaders
