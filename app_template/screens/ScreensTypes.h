#pragma once
// Registration of the screens folder: LobbyScreen, GameScreen, GameEndScreen, TopPanel and the button
// SpecialButton. Idempotent.
void RegisterScreensTypes();
