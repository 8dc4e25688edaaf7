#pragma once
// Registration of the engine core's own types (Object, SceneObject, Component, Behaviour,
// Transform). Idempotent; the launcher and tests call it before anything looks types up.
namespace platform {
void RegisterCoreTypes();
}
