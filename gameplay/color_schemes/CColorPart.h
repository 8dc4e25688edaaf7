#pragma once
// CColorPart: a renderer of an enemy's form model, registered with its enemy so that the enemy can be
// greyed out when it dies. At creation it takes the renderer on its own object; when enabled it finds
// the CEnemy on its object or the nearest ancestor and appends itself to that enemy's ColorParts.
//
// Decision: a part enabled again is not appended twice (the list holds each part once); a part with no
// enemy above it appends nowhere.
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

namespace Vornek::Quillmore::Components {
class CEnemy;
}

namespace Vornek::Pallwick::Components {

class CColorPart : public platform::Behaviour {
public:
    CColorPart();
    ~CColorPart() override;

    platform::Ref<Vornek::Quillmore::Components::CEnemy> enemy;
    platform::Ref<platform::Renderer> renderer;

protected:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace Vornek::Pallwick::Components
