/*
 * Passes a show or hide request to the label, the icon and then its own object, writing the text
 * even when the visibility already matches.
 */
#include "ui_kit/toasts/ConnectionElement.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui_kit/toasts/ConnectingIcon.h"
#include "utilities/logger/VxLog.h"

using namespace platform;

void ConnectionElement::Show(bool show, const std::string& text) {
    if (auto* label = _label ? dynamic_cast<ui::Text*>(_label.get()) : nullptr) label->SetText(text);
    SceneObject& owner = *sceneObject();
    if (owner.activeInHierarchy() == show) return;
    // The icon goes first because its Show(false) acts only while it is active in the hierarchy;
    // an icon beneath this object would already be inactive after SetActive(false) and would keep
    // its start time.
    if (auto* icon = _connectingIcon ? dynamic_cast<ConnectingIcon*>(_connectingIcon.get()) : nullptr)
        icon->Show(show);
    else
        VxLog::LogErrorFormat("The connection element {0} has no connecting icon", owner.name());
    owner.SetActive(show);
}
