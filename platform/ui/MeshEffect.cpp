/*
 * Gives a graphic a shadow by rewriting its triangle list. ModifyMesh takes the list out of the
 * helper, lets ApplyShadow double it and puts the result back; each setter marks the graphic dirty
 * so that the mesh is built again with the new value.
 */
#include "platform/ui/MeshEffect.h"

#include <stdexcept>
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"

namespace platform::ui {

Graphic* BaseMeshEffect::graphic() const {
    SceneObject* owner = ownerOrNull();
    return owner && owner->IsAlive() ? owner->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::SetGraphicDirty() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Shadow::SetEffectColor(Color color) {
    _effectColor = color;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    _effectDistance = distance;
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    _useGraphicAlpha = value;
    SetGraphicDirty();
}

// With 6 vertices and the range 0 to 6 the list ends at 12: 0 to 5 are the shadow, 6 to 11 the
// unchanged copies.
void Shadow::ApplyShadow(std::vector<UIVertex>& vertices, Color32 color, int start, int end, float x, float y) const {
    if (start < 0 || end < start || static_cast<size_t>(end) > vertices.size())
        throw std::out_of_range("Shadow range " + std::to_string(start) + ".." + std::to_string(end) +
                                " is outside the " + std::to_string(vertices.size()) + " vertices");
    vertices.reserve(vertices.size() + static_cast<size_t>(end - start));
    for (int i = start; i < end; ++i) {
        UIVertex v = vertices[static_cast<size_t>(i)];
        vertices.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color32 c = color;
        // Slot i still holds the original vertex here, so its own alpha is read: 128 with 200
        // gives 25600 / 255 = 100.
        if (_useGraphicAlpha)
            c.a = static_cast<uint8_t>((int(c.a) * int(vertices[static_cast<size_t>(i)].color.a)) / 255);
        v.color = c;
        vertices[static_cast<size_t>(i)] = v;
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ApplyShadow(stream, _effectColor, 0, static_cast<int>(stream.size()), _effectDistance.x, _effectDistance.y);
    // Emptied first, since the stream already contains the old triangles.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

void Shadow::VisitFields(Shadow& s, FieldVisitor& v) {
    v("effectColor", s._effectColor);
    v("effectDistance", s._effectDistance);
    v("useGraphicAlpha", s._useGraphicAlpha);
}

}  // namespace platform::ui
