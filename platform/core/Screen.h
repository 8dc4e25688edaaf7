#pragma once
// The screen in pixels (origin bottom left), its dots per inch and the safe area. The window
// service writes them; tests set them directly. A dpi of 0 means unknown.
#include "platform/math/Math.h"

namespace platform {

class Screen {
public:
    static int width() { return s.width; }
    static int height() { return s.height; }
    static float dpi() { return s.dpi; }
    // Defaults to the whole screen.
    static Rect safeArea() { return s.hasSafeArea ? s.safeArea : Rect(0, 0, float(s.width), float(s.height)); }
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { s.dpi = dpi; }
    static void SetSafeArea(const Rect& area);
    static void ClearSafeArea() { s.hasSafeArea = false; }
    static void Reset();

private:
    struct State {
        int width = 540;
        int height = 960;
        float dpi = 160;
        bool hasSafeArea = false;
        Rect safeArea;
    };
    static State s;
};

}  // namespace platform
