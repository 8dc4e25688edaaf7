#pragma once
// Registration of the managers folder: MGame, MData, MConfig, MCamera, MTools, MArrows, MInput,
// MRateUs, MAdvertising and MAnalytics with their enums. Idempotent.
void RegisterManagersTypes();
