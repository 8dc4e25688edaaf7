#pragma once
// The utilities' umbrella registration: the root's components and the logger, each by its folder's
// own function, with the engine modules they stand on (the broadcaster, the task queue and the
// extensions register nothing). Idempotent. The launcher, tools and tests call it (and only it)
// before the engine starts up.
void RegisterUtilitiesTypes();
