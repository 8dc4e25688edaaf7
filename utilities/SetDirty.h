#pragma once
// SetDirty: marks its graphic's vertices as changed in every frame's update, so the graphic
// rebuilds its vertex list (and runs its mesh effects, such as UIGradient) before it is drawn and
// a change to an effect shows at once. Reset points it at the graphic on its own object, as an
// editor does when the component is added. Without a graphic it does nothing.
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

class SetDirty : public platform::Behaviour {
public:
    void Reset();
    void OnUpdate() override;

    platform::Ref<platform::ui::Graphic> m_graphic;

    static void VisitFields(SetDirty& setDirty, platform::FieldVisitor& visitor);
};
