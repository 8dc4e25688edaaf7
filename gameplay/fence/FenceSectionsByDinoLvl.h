#pragma once
// FenceSectionsByDinoLvl: the level root's fence-section table: element k of FenceDatas is the section
// that the level's evolution step k breaks, DestDelay the pause after each broken piece (seconds).
// The world manager picks it up when it loads the level.
#include <vector>

#include "gameplay/fence/FenceData.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace Vornek::Quillmore {

class FenceSectionsByDinoLvl : public platform::Behaviour {
public:
    std::vector<FenceData>& FenceDatas() { return _fenceDatas; }
    float DestDelay() const { return _destDelay; }

    std::vector<platform::Ref<platform::SceneObject>> _fenceSectionsRootGo;
    std::vector<FenceData> _fenceDatas;
    float _destDelay = 0;
};

}  // namespace Vornek::Quillmore
