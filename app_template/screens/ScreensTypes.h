#pragma once
// Registration of the screens folder: LobbyScreen, GameScreen, GameEndScreen and TopPanel. Idempotent.
void RegisterScreensTypes();
