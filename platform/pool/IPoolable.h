#pragma once
// IPoolable: what a pooled object's components may implement to hear that they were taken out
// of a pool or put back. The engine's pools never call it: code that wants the notification asks
// for it with NotifySpawn / NotifyUnspawn, which call every component implementing IPoolable on
// the object and its descendants, inactive ones included, in GetComponentsInChildren order. An
// exception from one of them reaches the caller.
namespace platform {

class SceneObject;

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
};

void NotifySpawn(SceneObject& root);
void NotifyUnspawn(SceneObject& root);

}  // namespace platform
