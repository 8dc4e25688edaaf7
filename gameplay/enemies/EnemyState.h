#pragma once
// EnemyState: the base of the enemy's states. Enter, Exit and Update do nothing here; the enemy's
// machine never calls Update (the states do their per-frame work through their own subscriptions).
class EnemyState {
public:
    virtual ~EnemyState() = default;

    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}
};
