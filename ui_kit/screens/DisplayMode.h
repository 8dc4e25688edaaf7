#pragma once
// DisplayMode: how a GUI is shown by the GUI manager, and so what happens to the GUIs already
// shown (see MGui.h). The modes from DialogAddFront on are the dialog modes: such a GUI gets its
// own drawing layer sorted above the GUIs below it and the modal blocker behind it.
#include <cstdint>

enum class DisplayMode : int32_t {
    Persistent = 0,
    Screen = 1,
    DialogAddFront = 2,
    DialogCloseOthers = 3,
    DialogHideScreen = 4,
    Dialog = 5,
};

inline bool IsDialogMode(DisplayMode mode) {
    return mode == DisplayMode::DialogAddFront || mode == DisplayMode::DialogCloseOthers ||
           mode == DisplayMode::DialogHideScreen || mode == DisplayMode::Dialog;
}

// The value's name ("Screen"); the number for a value outside the enumeration.
const char* DisplayModeName(DisplayMode mode);
