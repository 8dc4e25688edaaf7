#pragma once
// Registration of the entity library ("Tessaly.Core.*"): the system bases, the entity marker and
// component base, the two containers, and the module hook that creates the systems marked
// RegisterAutomatically right after the first scene of each engine has loaded. Idempotent; registers
// the engine modules it stands on first.
void RegisterArchitectureEcsTypes();
