#pragma once
// Registration of the entity library's example components and systems ("Tessaly.Examples.*") with
// their class attributes. Idempotent; registers the entity library first.
void RegisterArchitectureEcsExamplesTypes();
