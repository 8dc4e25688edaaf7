#pragma once
// Registration of the scene-object bases (BaseSceneObject, TriggerSceneObject) and the TriggerMark
// enumeration. Idempotent; registers the engine's core module first.
void RegisterUiKitBaseTypes();
