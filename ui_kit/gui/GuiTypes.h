#pragma once
// Registration of the GUI manager MGui with its field table, the modal blocker (OnClicked by name)
// and the back-key listener. Idempotent; registers the architecture (MGui is a manager), the engine's
// input module, and the screen bases and toasts the manager shows, first.
void RegisterUiKitGuiTypes();
