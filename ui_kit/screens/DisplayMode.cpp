/*
 * Gives a mode's text: a literal for a named value, decimal digits otherwise.
 */
#include "ui_kit/screens/DisplayMode.h"

#include <cstdio>

const char* DisplayModeName(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::Persistent:
            return "Persistent";
        case DisplayMode::Screen:
            return "Screen";
        case DisplayMode::DialogAddFront:
            return "DialogAddFront";
        case DisplayMode::DialogCloseOthers:
            return "DialogCloseOthers";
        case DisplayMode::DialogHideScreen:
            return "DialogHideScreen";
        case DisplayMode::Dialog:
            return "Dialog";
    }
    // The next unnamed value on the same thread overwrites this text; the longest, -2147483648,
    // takes 12 bytes.
    static thread_local char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(mode));
    return number;
}
