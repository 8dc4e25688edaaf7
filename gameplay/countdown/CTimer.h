#pragma once
// CTimer: the round's countdown display: the text, the blue clock shown while more than 10 s remain,
// the red clock of the last 10 s, and the object that pulses. CSTimer runs the countdown for it.
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vornek::Quillmore::Components {

class CTimer : public Tessaly::Core::EntityComponent<CTimer> {
public:
    const platform::Ref<platform::ui::Text>& TimeTxt() const { return _timeTxt; }
    const platform::Ref<platform::ui::Image>& ClockBlueUi() const { return _clockBlueUI; }
    const platform::Ref<platform::ui::Image>& ClockRedUi() const { return _clockRedUI; }
    const platform::Ref<platform::ui::RectTransform>& ParentText() const { return _parentText; }

    // Editor-set.
    platform::Ref<platform::ui::Text> _timeTxt;
    platform::Ref<platform::ui::Image> _clockBlueUI;
    platform::Ref<platform::ui::Image> _clockRedUI;
    platform::Ref<platform::ui::RectTransform> _parentText;
};

}  // namespace Vornek::Quillmore::Components
