#pragma once
// Registration of the configuration assets of the app template (CoreConfig with GameStart,
// LevelsConfig, CameraSettingsConfig, DinoPreferencesConfig, FXConfig, the colour-scheme assets with
// ColorSchemeChangeLogic). Idempotent.
void RegisterConfigsTypes();
