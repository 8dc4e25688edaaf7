#pragma once
// ImageColorScheme: the colour of the UI images tagged with its id.
#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"

struct ImageColorScheme {
    std::string _id = "New image id";
    platform::Color _color = platform::Color::white();

    const std::string& ID() const { return _id; }
    platform::Color Color() const { return _color; }

    void VisitFields(platform::FieldVisitor& v) {
        v("_id", _id);
        v("_color", _color);
    }
};
