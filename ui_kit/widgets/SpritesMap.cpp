/*
 * Scans the table in order and returns a raw pointer; a matching entry without a sprite gives null
 * with no warning.
 */
#include "ui_kit/widgets/SpritesMap.h"

#include "platform/text/Format.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

ui::Sprite* SpritesMap::GetSprite(const std::string& id) const {
    for (const SpriteData& data : _spritesMap)
        if (data.Id == id) return data.Sprite ? data.Sprite.get() : nullptr;
    VxLog::LogWarning(text::Format("No sprite with key: {0}", id), DebugColor::Gray);
    return nullptr;
}
