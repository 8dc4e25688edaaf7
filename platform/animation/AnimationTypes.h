#pragma once
// Registers the animation module's types (clips, controllers, Animator, Animation and their
// enums) and its module hooks. Idempotent; the launcher and the tests call it.
namespace platform {

void RegisterAnimationTypes();

}  // namespace platform
