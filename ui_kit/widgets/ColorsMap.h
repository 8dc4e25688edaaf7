#pragma once
// ColorsMap: an editor-filled table from a text key to a colour, kept as a field of the component
// that uses it. Keys compare exactly (case-sensitive); the first matching entry wins. A key that
// is not in the table logs "No color with key: <key>" as an error and gives the default colour,
// white when none is given. `_foldout` is the editor's display state only.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/math/Math.h"

class ColorData {
public:
    std::string Id;
    platform::Color Color;

    void VisitFields(platform::FieldVisitor& v) {
        v("Id", Id);
        v("Color", Color);
    }
};

class ColorsMap {
public:
    platform::Color GetColor(const std::string& id, std::optional<platform::Color> defaultColor = std::nullopt) const;
    platform::Color operator[](const std::string& key) const { return GetColor(key); }

    void VisitFields(platform::FieldVisitor& v) {
        v("_colorsMap", _colorsMap);
        v("_foldout", _foldout);
    }

    std::vector<ColorData> _colorsMap;
    bool _foldout = false;
};
