/*
 * Keeps each outline in the shared live list from construction to destruction, clamps its width on
 * set and hands its three settings to a field visitor.
 */
#include "platform/render/Outline.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

Outline::Outline() {
    detail::ListOf<Outline>().Add(this);
}

Outline::~Outline() {
    detail::ListOf<Outline>().Remove(this);
}

void Outline::SetWidth(float pixels) {
    _width = std::clamp(pixels, 0.0f, 32.0f);
}

void Outline::VisitFields(Outline& o, FieldVisitor& v) {
    v("color", o._color);
    v("width", o._width);
    v("mode", o._mode);
}

}  // namespace platform
