#pragma once
// Registration of the reactive layer: no registered types, only the module hooks that install
// the frame streams' per-engine state before the first scene and drop it at shutdown.
// Idempotent; the frame streams also call it on first use.
namespace platform {
void RegisterRxTypes();
}
