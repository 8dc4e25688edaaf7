/*
 * Keeps the vertex and index lists consistent with each other. Indices are either checked or built
 * from the current vertex count, which lets GetUIVertexStream read vertices without a check.
 */
#include "platform/ui/VertexHelper.h"

#include <stdexcept>
#include <string>

namespace platform::ui {

namespace {

void CheckIndex(int index, size_t count, const char* what) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " is outside the " +
                                std::to_string(count) + " vertices");
}

}  // namespace

void VertexHelper::AddTriangle(int a, int b, int c) {
    // All three are checked before the first is stored, so a failure never leaves part of a
    // triangle behind.
    for (int i : {a, b, c}) CheckIndex(i, _vertices.size(), "Triangle index");
    _indices.push_back(static_cast<uint32_t>(a));
    _indices.push_back(static_cast<uint32_t>(b));
    _indices.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // The quad's indices begin after the existing vertices: with 4 present, the triangles are 4,
    // 5, 6 and 6, 7, 4.
    int start = currentVertCount();
    for (const UIVertex& v : quad) _vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    if (stream.size() % 3 != 0)
        throw std::invalid_argument("A triangle stream needs a multiple of 3 vertices, got " +
                                    std::to_string(stream.size()));
    // Taken before the insert moves the end. The stream must not be this helper's own vertex list,
    // as a vector can't insert a range of itself.
    uint32_t start = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), stream.begin(), stream.end());
    for (uint32_t i = 0; i < stream.size(); ++i) _indices.push_back(start + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(_indices.size());
    // Shared corners are copied out, so a quad that is read and added back grows from 4 vertices
    // to 6.
    for (uint32_t i : _indices) stream.push_back(_vertices[i]);
}

// The reference holds only until the vertex list grows or is cleared.
const UIVertex& VertexHelper::GetVertex(int index) const {
    CheckIndex(index, _vertices.size(), "Vertex");
    return _vertices[static_cast<size_t>(index)];
}

void VertexHelper::SetVertex(int index, const UIVertex& vertex) {
    CheckIndex(index, _vertices.size(), "Vertex");
    _vertices[static_cast<size_t>(index)] = vertex;
}

}  // namespace platform::ui
