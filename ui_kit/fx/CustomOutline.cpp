#include "ui_kit/fx/CustomOutline.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/FieldVisitor.h"

using platform::Color32;
using platform::ui::UIVertex;

void CustomOutline::ModifyMesh(platform::ui::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    // Eight layers and the graphic: reserved once, before the graphic's own vertices are read into
    // it, so that neither the read nor the passes' appends reallocate.
    std::vector<UIVertex> vertices;
    vertices.reserve(static_cast<size_t>(vh.currentIndexCount()) * 9);
    vh.GetUIVertexStream(vertices);
    const int count = static_cast<int>(vertices.size());

    if (glintEffect && count > 0) {
        std::array<bool, 6> glinted{};
        // Slots within glintWidth of glintVertex, round the six; more than six steps add nothing.
        const long long steps = std::min<long long>(glintWidth, 3);
        for (long long j = -steps; j <= steps; ++j)
            glinted[static_cast<size_t>(((glintVertex % 6 + j) % 6 + 6) % 6)] = true;
        const Color32 glint(glintColor);
        for (int i = 0; i < count; ++i)
            if (glinted[static_cast<size_t>(i % 6)]) vertices[static_cast<size_t>(i)].color = glint;
    }

    const float s = m_size;
    const float offsets[8][2] = {{s, s},        {s, -s},       {-s, s},        {-s, -s},
                                 {0, 1.5f * s}, {1.5f * s, 0}, {-1.5f * s, 0}, {0, -1.5f * s}};
    const Color32 color(effectColor());
    for (const auto& offset : offsets) {
        const int end = static_cast<int>(vertices.size());
        ApplyShadow(vertices, color, end - count, end, offset[0], offset[1]);
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(vertices);
}

void CustomOutline::VisitFields(CustomOutline& o, platform::FieldVisitor& v) {
    v("m_size", o.m_size);
    v("glintEffect", o.glintEffect);
    v("glintVertex", o.glintVertex);
    v("glintWidth", o.glintWidth);
    v("glintColor", o.glintColor);
}
