#pragma once
// CBarData: the in-round screen's DNA bar: the icons of the current and the next form, the fill image
// (its fill amount is the bar value, kept within 0 to 1 by the image), one image slot per diet entry,
// the background panel, the fullness effect and the ring shown while the bar is full. ESBar drives it.
#include <vector>

#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vornek::Quillmore::Components {

class CBarData : public Tessaly::Core::EntityComponent<CBarData> {
public:
    const platform::Ref<platform::ui::Image>& PlayerDino() const { return _playerDino; }
    const platform::Ref<platform::ui::Image>& PlayerNextDino() const { return _playerNextDino; }
    const platform::Ref<platform::ui::Image>& FillImg() const { return _fillImg; }
    const std::vector<platform::Ref<platform::ui::Image>>& FoodImages() const { return _foodImages; }
    const platform::Ref<platform::ui::RectTransform>& BackPanelImg() const { return _backPanelImg; }
    const platform::Ref<platform::ParticleSystem>& FxFullnessBar() const { return _fxFullnessBar; }
    const platform::Ref<platform::ui::Image>& FinishCircle() const { return _finishCircle; }

    // Editor-set.
    platform::Ref<platform::ui::Image> _playerDino;
    platform::Ref<platform::ui::Image> _playerNextDino;
    platform::Ref<platform::ui::Image> _fillImg;
    std::vector<platform::Ref<platform::ui::Image>> _foodImages;
    platform::Ref<platform::ui::RectTransform> _backPanelImg;
    platform::Ref<platform::ParticleSystem> _fxFullnessBar;
    platform::Ref<platform::ui::Image> _finishCircle;
};

}  // namespace Vornek::Quillmore::Components
