#pragma once
// Registration of the managers folder: MGame, MData, MConfig, MCamera, MTools, MArrows, MInput,
// MRateUs, MAdvertising, MAnalytics, MColorSchemes, the advertising button and its system (created
// automatically) and the two string-keyed EventManagers. Idempotent.
void RegisterManagersTypes();
