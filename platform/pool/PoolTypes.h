#pragma once
// Registration of the pool module: SpawnPool ("Platform.SpawnPool") with its field table.
// Idempotent; also registers the assets module's types.
namespace platform {
void RegisterPoolTypes();
}
