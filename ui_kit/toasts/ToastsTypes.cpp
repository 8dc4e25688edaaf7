#include "ui_kit/toasts/ToastsTypes.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/TypeRegistry.h"
#include "ui_kit/screens/ScreensTypes.h"
#include "ui_kit/toasts/ConnectingIcon.h"
#include "ui_kit/toasts/ConnectionElement.h"
#include "ui_kit/toasts/MessageElement.h"
#include "ui_kit/toasts/ScreenMessage.h"

using namespace platform;

void RegisterUiKitToastsTypes() {
    static const bool done = [] {
        RegisterUiKitScreensTypes();

        RegisterType<ScreenMessage, GuiController>("ScreenMessage").Fields([](ScreenMessage& m, FieldVisitor& v) {
            v("_maxMessages", m._maxMessages);
            v("_messageElemTemplate", m._messageElemTemplate);
            v("_layoutRoot", m._layoutRoot);
            v("_showInfoDuration", m._showInfoDuration);
            v("_slideUpDuration", m._slideUpDuration);
            v("_defaultMessagesPosition", m._defaultMessagesPosition);
            v("_connectionElement", m._connectionElement);
        });
        RegisterType<MessageElement, Behaviour>("MessageElement")
            .Fields([](MessageElement& e, FieldVisitor& v) {
                v("_messageText", e._messageText);
                v("_animator", e._animator);
            })
            .Method("Kill", &MessageElement::Kill);
        RegisterType<ConnectionElement, Behaviour>("ConnectionElement")
            .Fields([](ConnectionElement& e, FieldVisitor& v) {
                v("_label", e._label);
                v("_connectingIcon", e._connectingIcon);
            });
        RegisterType<ConnectingIcon, Behaviour>("ConnectingIcon").Fields([](ConnectingIcon& i, FieldVisitor& v) {
            v("_radioIcon", i._radioIcon);
            v("_waveIcons", i._waveIcons);
            v("_radioDelay", i._radioDelay);
            v("_radioFadeInTime", i._radioFadeInTime);
            v("_waveFadeTime", i._waveFadeTime);
            v("_waveStayTime", i._waveStayTime);
            v("_waveFullPeriod", i._waveFullPeriod);
            v("_waveDelays", i._waveDelays);
        });
        return true;
    }();
    (void)done;
}
