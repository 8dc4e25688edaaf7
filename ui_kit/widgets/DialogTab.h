#pragma once
// DialogTab: one tab of a row (DialogTabsManager), with a selected and a deselected look (two
// objects, exactly one of them active) and a button. A disabled tab is deselected, its
// deselected look is desaturated with darkened texts on the tab's behalf (GuiEffect, the tab as
// owner), and its button is not interactable; enabling it again takes only the tab's own effect
// away.
//
// The tab's "enabled" state is SetTabEnabled / Enabled(), distinct from the behaviour's own
// enabled flag (SetEnabled). Missing looks or button are passed over with an error line.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

class DialogTab : public platform::Behaviour {
public:
    const std::string& Id() const { return _id; }
    platform::ui::Button* Button() const { return _button ? _button.get() : nullptr; }

    virtual bool Selected() const { return _selected; }
    virtual void SetSelected(bool value);
    virtual bool Enabled() const { return _enabled; }
    virtual void SetTabEnabled(bool value);

    static void VisitFields(DialogTab& tab, platform::FieldVisitor& v);

    std::string _id;
    platform::Ref<platform::ui::Button> _button;
    platform::Ref<platform::SceneObject> _selectedView;
    platform::Ref<platform::SceneObject> _deselectedView;

private:
    void ReportMissing(const char* field) const;

    bool _selected = false;
    bool _enabled = true;
};
