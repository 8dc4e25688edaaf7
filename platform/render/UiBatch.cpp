/*
 * Collects UI triangles into one shared vertex list and one shared index list, with a run per
 * non-empty call that records its material, texture and ranges. Quads and checked triangles all
 * pass through AddCheckedTriangles, which appends in call order.
 */
#include "platform/render/UiBatch.h"

#include <stdexcept>
#include <string>

namespace platform {

void UiBatch::AddTriangles(const Material* material, const Texture2D* texture, const std::vector<UiVertex>& vertices,
                           const std::vector<uint32_t>& indices) {
    // Both checks come before anything is appended, so a throw leaves the batch unchanged.
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("UI triangles need a multiple of 3 indices, got " + std::to_string(indices.size()));
    for (uint32_t i : indices)
        if (i >= vertices.size())
            throw std::out_of_range("UI index " + std::to_string(i) + " is past the " +
                                    std::to_string(vertices.size()) + " vertices");
    AddCheckedTriangles(material, texture, vertices.data(), vertices.size(), indices.data(), indices.size());
}

// Indices are not checked here; the caller must keep each one below vertexCount.
void UiBatch::AddCheckedTriangles(const Material* material, const Texture2D* texture, const UiVertex* vertices,
                                  size_t vertexCount, const uint32_t* indices, size_t indexCount) {
    if (indexCount == 0) return;
    const uint32_t base = static_cast<uint32_t>(_vertices.size());
    const uint32_t first = static_cast<uint32_t>(_indices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    _indices.resize(_indices.size() + indexCount);
    uint32_t* out = _indices.data() + first;
    // Indices become relative to the whole batch: after one quad, base is 4 and 0, 1, 2 become 4,
    // 5, 6.
    for (size_t i = 0; i < indexCount; ++i) out[i] = base + indices[i];
    _runs.push_back(
        {material, texture, first, static_cast<uint32_t>(indexCount), base, static_cast<uint32_t>(vertexCount)});
}

void UiBatch::AddQuad(const Material* material, const Texture2D* texture, Rect rect, Rect uv, Color color) {
    Color32 c = color;
    AddTriangles(material, texture,
                 {{{rect.xMin(), rect.yMin()}, {uv.xMin(), uv.yMin()}, c},
                  {{rect.xMin(), rect.yMax()}, {uv.xMin(), uv.yMax()}, c},
                  {{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, c},
                  {{rect.xMax(), rect.yMin()}, {uv.xMax(), uv.yMin()}, c}},
                 {0, 1, 2, 0, 2, 3});
}

// Runs hold offsets into the other two lists, so all three must be emptied together.
void UiBatch::Clear() {
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

}  // namespace platform
