/*
 * Translates between SDL key codes, KeyCode values and key names. A single table in enum order
 * serves all of it: a KeyCode indexes the table directly for its SDL code or name, and a hash map
 * built from the same table answers the opposite direction. A compile-time check ties the table to
 * the enum, and unknown input falls back to None, 0 or "None" instead of failing.
 */
#include "platform/input/KeyCode.h"

#include <SDL.h>

#include <iterator>
#include <unordered_map>

namespace platform {

namespace {

struct KeyEntry {
    KeyCode key;
    SDL_Keycode sdl;
    const char* name;
};

// In KeyCode order: the table is indexed by the enum value.
constexpr KeyEntry kKeys[] = {
    {KeyCode::None, 0, "None"},
    {KeyCode::Backspace, SDLK_BACKSPACE, "Backspace"},
    {KeyCode::Tab, SDLK_TAB, "Tab"},
    {KeyCode::Return, SDLK_RETURN, "Return"},
    {KeyCode::Escape, SDLK_ESCAPE, "Escape"},
    {KeyCode::Space, SDLK_SPACE, "Space"},
    {KeyCode::Delete, SDLK_DELETE, "Delete"},
    {KeyCode::Alpha0, SDLK_0, "Alpha0"},
    {KeyCode::Alpha1, SDLK_1, "Alpha1"},
    {KeyCode::Alpha2, SDLK_2, "Alpha2"},
    {KeyCode::Alpha3, SDLK_3, "Alpha3"},
    {KeyCode::Alpha4, SDLK_4, "Alpha4"},
    {KeyCode::Alpha5, SDLK_5, "Alpha5"},
    {KeyCode::Alpha6, SDLK_6, "Alpha6"},
    {KeyCode::Alpha7, SDLK_7, "Alpha7"},
    {KeyCode::Alpha8, SDLK_8, "Alpha8"},
    {KeyCode::Alpha9, SDLK_9, "Alpha9"},
    {KeyCode::A, SDLK_a, "A"},
    {KeyCode::B, SDLK_b, "B"},
    {KeyCode::C, SDLK_c, "C"},
    {KeyCode::D, SDLK_d, "D"},
    {KeyCode::E, SDLK_e, "E"},
    {KeyCode::F, SDLK_f, "F"},
    {KeyCode::G, SDLK_g, "G"},
    {KeyCode::H, SDLK_h, "H"},
    {KeyCode::I, SDLK_i, "I"},
    {KeyCode::J, SDLK_j, "J"},
    {KeyCode::K, SDLK_k, "K"},
    {KeyCode::L, SDLK_l, "L"},
    {KeyCode::M, SDLK_m, "M"},
    {KeyCode::N, SDLK_n, "N"},
    {KeyCode::O, SDLK_o, "O"},
    {KeyCode::P, SDLK_p, "P"},
    {KeyCode::Q, SDLK_q, "Q"},
    {KeyCode::R, SDLK_r, "R"},
    {KeyCode::S, SDLK_s, "S"},
    {KeyCode::T, SDLK_t, "T"},
    {KeyCode::U, SDLK_u, "U"},
    {KeyCode::V, SDLK_v, "V"},
    {KeyCode::W, SDLK_w, "W"},
    {KeyCode::X, SDLK_x, "X"},
    {KeyCode::Y, SDLK_y, "Y"},
    {KeyCode::Z, SDLK_z, "Z"},
    {KeyCode::F1, SDLK_F1, "F1"},
    {KeyCode::F2, SDLK_F2, "F2"},
    {KeyCode::F3, SDLK_F3, "F3"},
    {KeyCode::F4, SDLK_F4, "F4"},
    {KeyCode::F5, SDLK_F5, "F5"},
    {KeyCode::F6, SDLK_F6, "F6"},
    {KeyCode::F7, SDLK_F7, "F7"},
    {KeyCode::F8, SDLK_F8, "F8"},
    {KeyCode::F9, SDLK_F9, "F9"},
    {KeyCode::F10, SDLK_F10, "F10"},
    {KeyCode::F11, SDLK_F11, "F11"},
    {KeyCode::F12, SDLK_F12, "F12"},
    {KeyCode::UpArrow, SDLK_UP, "UpArrow"},
    {KeyCode::DownArrow, SDLK_DOWN, "DownArrow"},
    {KeyCode::LeftArrow, SDLK_LEFT, "LeftArrow"},
    {KeyCode::RightArrow, SDLK_RIGHT, "RightArrow"},
    {KeyCode::LeftShift, SDLK_LSHIFT, "LeftShift"},
    {KeyCode::RightShift, SDLK_RSHIFT, "RightShift"},
    {KeyCode::LeftControl, SDLK_LCTRL, "LeftControl"},
    {KeyCode::RightControl, SDLK_RCTRL, "RightControl"},
    {KeyCode::LeftAlt, SDLK_LALT, "LeftAlt"},
    {KeyCode::RightAlt, SDLK_RALT, "RightAlt"},
    {KeyCode::KeypadEnter, SDLK_KP_ENTER, "KeypadEnter"},
};
// Checks at compile time that row i holds the KeyCode with value i, since the lookups below index
// by enum value without searching. A key inserted into the enum but not at the same place in the
// table stops the build.
constexpr bool InEnumOrder() {
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (static_cast<size_t>(kKeys[i].key) != i) return false;
    // The length check catches a key added just before Count with no row, which the loop alone
    // would miss.
    return std::size(kKeys) == static_cast<size_t>(KeyCode::Count);
}
static_assert(InEnumOrder());

// Built on the first call and unchanged afterwards, so returned references and iterators stay
// valid between calls.
const std::unordered_map<SDL_Keycode, KeyCode>& SdlToKey() {
    static const std::unordered_map<SDL_Keycode, KeyCode> map = [] {
        std::unordered_map<SDL_Keycode, KeyCode> m;
        // None is left out because its 0 is a placeholder; looking up 0 misses and gives None
        // anyway.
        for (const KeyEntry& e : kKeys)
            if (e.key != KeyCode::None) m.emplace(e.sdl, e.key);
        // Second SDL code for Escape. It exists in this direction alone: SdlKeyFromKeyCode(Escape)
        // still gives SDLK_ESCAPE.
        m.emplace(SDLK_AC_BACK, KeyCode::Escape);
        return m;
    }();
    return map;
}

// Guards the table index, as a cast can put any int in a KeyCode. None passes and reads row 0;
// Count is rejected.
bool Valid(KeyCode key) {
    return static_cast<int>(key) >= 0 && key < KeyCode::Count;
}

}  // namespace

KeyCode KeyCodeFromSdl(int32_t sdlKey) {
    auto it = SdlToKey().find(sdlKey);
    return it == SdlToKey().end() ? KeyCode::None : it->second;
}

int32_t SdlKeyFromKeyCode(KeyCode key) {
    return Valid(key) ? kKeys[static_cast<int>(key)].sdl : 0;
}

const char* ToString(KeyCode key) {
    return Valid(key) ? kKeys[static_cast<int>(key)].name : "None";
}

}  // namespace platform
