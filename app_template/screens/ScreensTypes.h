#pragma once
// Registration of the screens folder: the button SpecialButton, the tutorial hands, the lobby, the
// in-round and end-of-round screens, the top panel with its settings panel, the rate-us dialog and the
// level indicator, with their field tables. Idempotent.
void RegisterScreensTypes();
