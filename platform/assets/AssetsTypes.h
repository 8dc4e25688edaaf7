#pragma once
// Registration of the assets module: the Prefab and TextAsset types, the built-in loaders
// (".prefab.json", ".asset.json", ".txt" and ".json"), the scene source for
// assets/Scenes/<name>.scene.json, the project settings at start-up, the release of references to
// destroyed objects (so that objects referring to each other do not keep each other's memory
// once both are destroyed) and the emptying of the resource cache at engine shutdown.
// Idempotent; also registers the core types.
namespace platform {
void RegisterAssetsTypes();
}
