#pragma once
// UIVertex and VertexHelper: the vertex list a graphic builds for itself and hands to its mesh
// modifiers. A vertex carries a position (the graphic's local units, z ignored when drawn), a
// normal, a tangent, a colour and four texture-coordinate channels; the UI shader reads the
// position, the first channel and the colour, the others travel for modifiers and materials.
//
// VertexHelper holds vertices and triangles (three indices each). Every index is checked: a
// triangle or a vertex access past the list raises std::out_of_range. Modifiers that work on a
// plain triangle list read GetUIVertexStream (three vertices per triangle, so six per quad) and
// write the result back with Clear + AddUIVertexTriangleStream.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform::ui {

struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0;
    Vector4 uv1;
    Vector4 uv2;
    Vector4 uv3;

    static UIVertex Make(Vector3 position, Color32 color, Vector2 uv) {
        UIVertex v;
        v.position = position;
        v.color = color;
        v.uv0 = Vector4(uv.x, uv.y, 0, 0);
        return v;
    }
};

class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(_indices.size()); }
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }

    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv) {
        _vertices.push_back(UIVertex::Make(position, color, uv));
    }
    void AddTriangle(int a, int b, int c);
    // Four vertices (clockwise from the bottom left) as two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // A triangle list: every three vertices make a triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // The triangles as a list of three vertices each.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const UIVertex& GetVertex(int index) const;
    void SetVertex(int index, const UIVertex& vertex);

    const std::vector<UIVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace platform::ui
