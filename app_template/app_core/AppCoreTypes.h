#pragma once
// Registration of the app core folder: the application core AppCore, the loader AppLoader, the
// publisher SDK's start-up component CustomSDKInitializer and AppParameters (and the debug console
// module, which development builds run), and the engine hooks of the application: when an engine
// starts up the static registry M is emptied, the start-up flags are made anew and the persisted
// store is opened in the engine's data folder; when it shuts down M is emptied and the store closed
// (its file checkpointed). Idempotent.
void RegisterAppCoreTypes();
