#pragma once
// ConnectionElement: the connection indicator of the toast GUI, a label and an animated radio icon.
// Show sets the label and, when the element's visibility in the hierarchy differs from `show`, shows
// or hides the icon and then activates or deactivates the element's own object.
#include <string>

#include "platform/core/Component.h"

class ConnectingIcon;

class ConnectionElement : public platform::Behaviour {
public:
    void Show(bool show, const std::string& text);

    platform::Ref<platform::Object> _label;           // a platform::ui::Text
    platform::Ref<platform::Object> _connectingIcon;  // a ConnectingIcon
};
