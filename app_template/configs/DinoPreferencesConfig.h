#pragma once
// DinoPreferencesConfig ("Configs/DinoPreferencesConfig"): entry k of ListDinoPreference is the diet
// of kind k (the creature forms 0 to 8).
#include <vector>

#include "app_template/configs/FoodTypes.h"
#include "platform/core/Object.h"

class DinoPreferencesConfig : public platform::Object {
public:
    const std::vector<FoodTypes>& ListDinoPreference() const { return _listDinoPreference; }

    std::vector<FoodTypes> _listDinoPreference;
};
