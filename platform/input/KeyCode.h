#pragma once
// KeyCode names the keys game code asks about, independent of SDL. SDL's key codes (layout
// keys, not physical scancodes) map onto it; the device's back button (SDL's AC_BACK) reads
// as Escape, so a back-key handler written against Escape works on phones and desktops alike.
// Keys SDL reports that have no KeyCode are ignored.
#include <cstdint>

namespace platform {

// clang-format off
enum class KeyCode {
    None,
    Backspace, Tab, Return, Escape, Space, Delete,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    KeypadEnter,
    Count
};
// clang-format on

// The KeyCode of an SDL key code (SDL_Keycode); None for keys without one.
KeyCode KeyCodeFromSdl(int32_t sdlKey);
// The SDL key code that produces `key` (for event injection); 0 for None or an invalid value.
int32_t SdlKeyFromKeyCode(KeyCode key);
// The key's name as written in assets ("Escape", "Alpha1", "F5"); "None" for invalid values.
const char* ToString(KeyCode key);

}  // namespace platform
