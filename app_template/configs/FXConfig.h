#pragma once
// FXConfig ("Configs/FXConfig"): effect scales. The per-form tables need nine entries; the fence
// effect scales are per region, indexed by the lobby bar step DnaBarDinoLvl (0 to 7).
#include <map>
#include <vector>

#include "app_template/configs/Regions.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

class FXConfig : public platform::Object {
public:
    struct FenceFxScales {
        std::vector<int> fenceFxScales;

        void VisitFields(platform::FieldVisitor& visitor) { visitor("fenceFxScales", fenceFxScales); }
    };
    using FenceFXScale = std::map<Vornek::Quillmore::Enums::Regions, FenceFxScales>;

    float fx_LevelUp_Scale = 2;
    float dino_DamageFX_Scale = 2;
    std::vector<float> enemyDino_DamageFX_Scale;
    std::vector<float> playerDino_FxDNK_Scale;
    std::vector<float> playerDino_FxDNK_Height;
    FenceFXScale FenceFXScaleValues;
};
