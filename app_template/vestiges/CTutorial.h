#pragma once
// CTutorial: a tutorial caption of the template (weapons, boxes, enemies). At creation it hides itself:
// its alpha group goes to 0 and its text's object is deactivated, until other code shows them.
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

class CTutorial : public Tessaly::Core::EntityComponent<CTutorial> {
public:
    static constexpr const char* TakeWeapon = "TAKE THE WEAPON";
    static constexpr const char* OpenBox = "OPEN THE BOX";
    static constexpr const char* KillEnemy = "KILL THE ENEMY";

    platform::ui::CanvasGroup* CanvasGroup() const { return _canvasGroup.get(); }
    platform::ui::Text* Text() const { return _text.get(); }

    platform::Ref<platform::ui::CanvasGroup> _canvasGroup;
    platform::Ref<platform::ui::Text> _text;

protected:
    void OnComponentCreation() override;
};
