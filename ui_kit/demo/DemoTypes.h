#pragma once
// Registration of the UI kit's demo: its configuration manager, its GUIs with their button methods
// and the tour driver. Idempotent; registers the architecture, the screen bases and the GUI manager
// (which its scene places) first.
void RegisterUiKitDemoTypes();
