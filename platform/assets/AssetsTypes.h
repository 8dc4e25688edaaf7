#pragma once
// Registration of the assets module: the Prefab and TextAsset types, the built-in loaders
// (".prefab.json", ".asset.json", ".txt" and ".json"), the scene source for
// assets/Scenes/<name>.scene.json, and engine hooks: at start-up (Engine::StartUp) the project
// settings and a listener that empties every destroyed object's references to destroyed objects
// (FieldVisitor's ReleaseDead; without it two objects that refer to each other would keep each
// other's memory), at shutdown the emptying of the resource cache.
// Idempotent; also registers the core types.
namespace platform {
void RegisterAssetsTypes();
}
