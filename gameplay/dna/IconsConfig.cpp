/*
 * Looks up food and creature sprites by index; the three getters share Lookup and differ only in
 * array and error text.
 */
#include "gameplay/dna/IconsConfig.h"

#include "platform/text/Format.h"
#include "utilities/logger/VxLog.h"

using platform::Ref;
using platform::ui::Sprite;

namespace Quillmore::Configs {

namespace {

Ref<Sprite> Lookup(const std::vector<Ref<Sprite>>& sprites, int index, const char* message) {
    // Negative indices are refused here too, before the cast to size_t. With eight sprites, 7
    // answers the last one silently, while 8 and -1 answer it after an error.
    if (index >= 0 && index < static_cast<int>(sprites.size())) return sprites[static_cast<size_t>(index)];
    VxLog::LogError(platform::text::Format(message, index), DebugColor::Gray);
    return sprites.empty() ? Ref<Sprite>() : sprites.back();
}

}  // namespace

Ref<Sprite> IconsConfig::GetActiveDinoSpriteByIndex(int index) const {
    return Lookup(_activeDinoImages, index, "Can't find Active Dino Image by index: {0}");
}

Ref<Sprite> IconsConfig::GetDisabledDinoSpriteByIndex(int index) const {
    return Lookup(_disabledDinoImages, index, "Can't find Disabled Dino Image by index: {0}");
}

Ref<Sprite> IconsConfig::GetFoodSpriteByIndex(int index) const {
    return Lookup(_foodSprites, index, "Can't find Food Image by index: {0}");
}

}  // namespace Quillmore::Configs
