#pragma once
// IconsConfig ("Configs/IconsConfig"): the sprites of the food kinds (indexed by EAllObjectTypes) and
// of the reached and not yet reached creature forms (indexed by form). A look-up outside its array
// writes "Can't find ... by index: {0}" through VxLog and answers the array's last sprite (none for
// an empty array, which is a content error).
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace Quillmore::Configs {

class IconsConfig : public platform::Object {
public:
    platform::Ref<platform::ui::Sprite> GetActiveDinoSpriteByIndex(int index) const;
    platform::Ref<platform::ui::Sprite> GetDisabledDinoSpriteByIndex(int index) const;
    platform::Ref<platform::ui::Sprite> GetFoodSpriteByIndex(int index) const;

    std::vector<platform::Ref<platform::ui::Sprite>> _foodSprites;
    std::vector<platform::Ref<platform::ui::Sprite>> _activeDinoImages;
    std::vector<platform::Ref<platform::ui::Sprite>> _disabledDinoImages;
};

}  // namespace Quillmore::Configs
