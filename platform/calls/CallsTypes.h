#pragma once
// Registration of the calls module: the engine hooks of delayed calls by name (dropping them at
// engine shutdown). Idempotent; Invoke calls it too.
namespace platform {
void RegisterCallsTypes();
}
