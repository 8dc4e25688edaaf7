#pragma once
// Registration of the logger's host component VxLog and its module hook, which creates that host
// before the first scene loads. Idempotent; registers the engine's core module first.
void RegisterUtilitiesLoggerTypes();
