#pragma once
// Registration of the configuration assets of the app template (CoreConfig with GameStart,
// LevelsConfig, CameraSettingsConfig, DinoPreferencesConfig, FXConfig). Idempotent.
void RegisterConfigsTypes();
