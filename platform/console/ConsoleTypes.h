#pragma once
// Registration of the debug console module: the hooks that start a DebugConsole in every engine
// started as a development build (and none otherwise), poll its toggles in the Input step, draw
// it in the UI pass and drop it at shutdown. The module has no serialisable types. Idempotent;
// registers the input and render modules first.
namespace platform {
void RegisterConsoleTypes();
}
