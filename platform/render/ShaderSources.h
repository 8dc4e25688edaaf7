#pragma once
// Internal: the GLSL ES 3.00 sources of the built-in programs (see Shader.h for what each does).
namespace platform::detail::shaders {

// Meshes: instanced, attribute locations 0..4 per vertex, 5..11 per instance.
extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitFragment;
extern const char* const kShadowVertex;
extern const char* const kDepthFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
// CPU-built world geometry (particles, trails).
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::detail::shaders
