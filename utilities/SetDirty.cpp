/*
 * Reset fills the reference that OnUpdate null-checks and uses each frame; VisitFields exposes
 * that same reference under its name.
 */
#include "utilities/SetDirty.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"

void SetDirty::Reset() {
    m_graphic = GetComponent<platform::ui::Graphic>();
}

void SetDirty::OnUpdate() {
    if (m_graphic) m_graphic->SetVerticesDirty();
}

void SetDirty::VisitFields(SetDirty& setDirty, platform::FieldVisitor& visitor) {
    visitor("m_graphic", setDirty.m_graphic);
}
