#pragma once
// SpritesMap: an editor-filled table from a text key to a sprite, kept as a field of the component
// that uses it. Keys compare exactly (case-sensitive); the first matching entry wins. A key that
// is not in the table logs "No sprite with key: <key>" as a warning and gives none. `_foldout` is
// the editor's display state only.
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/ui/Sprite.h"

class SpriteData {
public:
    std::string Id;
    platform::Ref<platform::ui::Sprite> Sprite;

    void VisitFields(platform::FieldVisitor& v) {
        v("Id", Id);
        v("Sprite", Sprite);
    }
};

class SpritesMap {
public:
    // The sprite, or null.
    platform::ui::Sprite* GetSprite(const std::string& id) const;
    platform::ui::Sprite* operator[](const std::string& key) const { return GetSprite(key); }

    void VisitFields(platform::FieldVisitor& v) {
        v("_spritesMap", _spritesMap);
        v("_foldout", _foldout);
    }

    std::vector<SpriteData> _spritesMap;
    bool _foldout = false;
};
