#pragma once
// COutlineData: the outline hint of a food item or an enemy: its outline component (editor-set) and
// its kind and diet, at creation the CAllObjectTypes on its object or its nearest parent. The outline
// system owns the per-physics-step check of the entity in outlineDisposable.
#include "architecture/ecs/Entity.h"
#include "architecture/ecs/EntityComponent.h"
#include "gameplay/enemies/CAllObjectTypes.h"
#include "platform/async/CancellationToken.h"
#include "platform/render/Outline.h"
#include "platform/rx/Disposable.h"

namespace Vornek::Quillmore::Components {

class COutlineData : public Tessaly::Core::EntityComponent<COutlineData> {
public:
    const platform::Ref<platform::Outline>& OutlineCustom() const { return _outlineCustom; }
    const platform::Ref<CAllObjectTypes>& AllObjectTypes() const { return allObjectTypes; }

    platform::Ref<platform::Outline> _outlineCustom;
    platform::Ref<CAllObjectTypes> allObjectTypes;
    platform::rx::CompositeDisposable outlineDisposable;
    // The registration's wait of this entity (cancelled when it unregisters).
    platform::CancellationTokenSource registration;
    // Taken when the entity is armed: its CEnemy's attention distance (0: never red).
    float attentionDistance = 0;

protected:
    void OnComponentCreation() override {
        allObjectTypes = platform::Ref<CAllObjectTypes>(GetComponentInParent<CAllObjectTypes>(true));
    }
    void OnComponentDestroy() override { outlineDisposable.Clear(); }
};

}  // namespace Vornek::Quillmore::Components
