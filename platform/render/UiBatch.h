#pragma once
// UiBatch: the 2D layer drawn after every camera, for the UI service. Overlay callbacks
// (RenderPipeline::AddOverlay) fill it each frame with triangles in screen pixels (origin bottom
// left), each run with a material (the "UI" shader's when null) and a texture that replaces the
// material's main texture (a sprite; the material's own, then white, when null). Runs are drawn
// in submission order with alpha blending and no depth; consecutive runs with the same material
// and texture become one draw call. Every index is checked against its run's vertices
// (std::out_of_range).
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

class UiBatch {
public:
    void AddTriangles(const Material* material, const Texture2D* texture, const std::vector<UiVertex>& vertices,
                      const std::vector<uint32_t>& indices);
    // A rectangle in pixels with the given texture rectangle (0..1) and colour.
    void AddQuad(const Material* material, const Texture2D* texture, Rect rect, Rect uv, Color color);

    struct Run {
        const Material* material;
        const Texture2D* texture;
        uint32_t firstIndex;
        uint32_t indexCount;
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
