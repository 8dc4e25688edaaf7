#pragma once
// UiBatch: the 2D layer drawn after every camera, for the UI service. Overlay callbacks
// (RenderPipeline::AddOverlay) fill it each frame with triangles in screen pixels (origin bottom
// left), each run with a material (the "UI" shader's when null) and a texture that replaces the
// material's main texture (a sprite; the material's own, then white, when null). Runs are drawn
// in submission order with alpha blending and no depth. Consecutive runs with the same material
// share one draw call while they use at most kUiTextureSlots distinct textures (each vertex reads
// its run's texture slot), so interleaved sprites, plain images and texts batch without changing
// a pixel. Every index is checked against its run's vertices (std::out_of_range).
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Material;
class Texture2D;

struct UiVertex {
    Vector2 position;  // pixels
    Vector2 uv;
    Color32 color{255, 255, 255, 255};
};

// Textures one UI draw call can sample (the UI shader's texture slots).
inline constexpr int kUiTextureSlots = 8;

class UiBatch {
public:
    void AddTriangles(const Material* material, const Texture2D* texture, const std::vector<UiVertex>& vertices,
                      const std::vector<uint32_t>& indices);
    // A rectangle in pixels with the given texture rectangle (0..1) and colour.
    void AddQuad(const Material* material, const Texture2D* texture, Rect rect, Rect uv, Color color);
    // The same as AddTriangles for a list whose indices the caller has already checked against
    // its vertices (a cache that checked them when it was built).
    void AddCheckedTriangles(const Material* material, const Texture2D* texture, const UiVertex* vertices,
                             size_t vertexCount, const uint32_t* indices, size_t indexCount);

    struct Run {
        const Material* material;
        const Texture2D* texture;
        uint32_t firstIndex;
        uint32_t indexCount;
        uint32_t firstVertex;
        uint32_t vertexCount;
    };
    const std::vector<UiVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<Run>& runs() const { return _runs; }
    void Clear();

private:
    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Run> _runs;
};

}  // namespace platform
