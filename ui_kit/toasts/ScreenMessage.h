#pragma once
// ScreenMessage: the toast GUI. Short message, warning and alert rows stack up at the bottom of a
// list that slides up as each arrives, stay a few seconds of real time and hide themselves; a
// connection indicator with an animated radio icon counts open connection requests. The GUI manager
// shows it on demand in mode Persistent and forwards its toast operations here.
//
// Rows: a copy of the row template (a template asset, or a scene object, carrying a MessageElement)
// goes in as the last child of the layout root; the oldest children beyond _maxMessages start hiding
// (rows still hiding count until they are gone). Unless the graphics quality level is 0, the layout
// root then jumps down one row height (the new row's size delta y, a copy of the template's) and
// slides back to _defaultMessagesPosition over _slideUpDuration seconds of real time; a slide of 0 s
// or less lands at once.
//
// Connection requests: each ShowConnection(true) counts one up and replays the open animation, each
// ShowConnection(false) counts one down and plays the close animation, after which the indicator is
// updated and the alpha set back to 1: the GUI stays shown. The count may go below 0 when more
// requests end than began; the indicator then stays hidden until the count is positive again.
//
// Decisions:
// - A delayed warning waits on a delayed call rather than on a routine of the GUI, so the alpha fade
//   that a connection change restarts (which stops every routine of the GUI, the slide included)
//   does not drop it. Disabling the GUI, Dispose and destruction still cancel it.
// - Missing editor references (row template, layout root, connection element) and a template
//   without a MessageElement are content errors: the operation logs a VxLog error and ends; a copy
//   without a MessageElement is destroyed again.
#include <optional>
#include <string>

#include "platform/math/Math.h"
#include "ui_kit/screens/GuiController.h"

class ConnectionElement;

class ScreenMessage : public GuiController {
public:
    // A row in the row template's own text colour.
    void ShowAlert(const std::string& text);
    // A yellow row; with delay > 0, after that many seconds of scaled time.
    void ShowWarning(const std::string& text, float delay);
    // A white row.
    void ShowMessage(const std::string& text);
    void ShowConnection(bool connecting, const std::string& text);

    // Cancels the pending delayed warnings, stops every routine of the GUI (the slide) and removes
    // every row, the list back at its rest position, then the base's Dispose. The manager disposes a
    // GUI at each close: the rows' timers die with the GUI, so a toast GUI shown again from the
    // pool starts with an empty list.
    void Dispose() override;

    int RetainCount() const { return _retainCount; }

    int _maxMessages = 5;
    platform::Ref<platform::Object> _messageElemTemplate;  // a Prefab or a SceneObject with a MessageElement
    platform::Ref<platform::Object> _layoutRoot;           // a platform::ui::RectTransform
    float _showInfoDuration = 3;
    float _slideUpDuration = 0.25f;
    platform::Vector2 _defaultMessagesPosition{0, 440};
    platform::Ref<platform::Object> _connectionElement;  // a ConnectionElement

protected:
    void OnDestructed() override;
    void OnDisable() override;

private:
    void ShowText(const std::string& text, std::optional<platform::Color> colour);
    void RemoveRows();
    platform::Routine SlideMessagesUp(platform::Vector2 from, platform::Vector2 to, float duration);
    ConnectionElement* Connection() const;

    int _retainCount = 0;
    platform::RoutineHandle _slideMessagesUp;
};
