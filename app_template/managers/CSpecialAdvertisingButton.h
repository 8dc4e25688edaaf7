#pragma once
// CSpecialAdvertisingButton: an advert button: the level from which it would be offered and its button.
// Its hooks do nothing.
#include "app_template/screens/SpecialButton.h"
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"

class CSpecialAdvertisingButton : public Tessaly::Core::EntityComponent<CSpecialAdvertisingButton> {
public:
    SpecialButton* Button() const { return _button.get(); }

    int GameLevelForCheckAdvertisingAvailability = 0;
    platform::Ref<SpecialButton> _button;
};
