#pragma once
// Registration of the UI kit's demo: its configuration manager, its GUIs with their button methods
// and the tour driver. Idempotent; registers the architecture and the screen bases first.
void RegisterUiKitDemoTypes();
