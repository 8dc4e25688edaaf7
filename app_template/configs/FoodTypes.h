#pragma once
// FoodTypes: one diet, the kinds a form may eat.
#include <vector>

#include "gameplay/enemies/EAllObjectTypes.h"
#include "platform/core/FieldVisitor.h"

struct FoodTypes {
    std::vector<Vornek::Corvale::EAllObjectTypes> types;

    void VisitFields(platform::FieldVisitor& visitor) { visitor("types", types); }
};
