#pragma once
// ScreenMessage: the toast GUI. Short message, warning and alert rows stack up at the bottom of a
// list that slides up as each arrives, stay a few seconds of real time and hide themselves; a
// connection indicator with an animated radio icon counts open connection requests. The GUI manager
// shows it on demand in mode Persistent and forwards its toast operations here.
#include <string>

#include "ui_kit/screens/GuiController.h"

class ScreenMessage : public GuiController {
public:
    // A row in the row template's own text colour.
    void ShowAlert(const std::string& text);
    // A yellow row; with delay > 0, after that many seconds of scaled time.
    void ShowWarning(const std::string& text, float delay);
    // A white row.
    void ShowMessage(const std::string& text);
    void ShowConnection(bool connecting, const std::string& text);
};
