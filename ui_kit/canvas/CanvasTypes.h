#pragma once
// Registration of the canvases (static and dynamic) and the safe-area components, and the module
// hook that forgets the two canvas instances at shutdown. Idempotent; registers the engine's UI
// module first.
void RegisterUiKitCanvasTypes();
