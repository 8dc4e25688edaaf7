#pragma once
// Registration of the task and routine layer: no registered types, only the module hooks.
// Before the first scene they install the per-engine wait queues and routine runner (which
// are otherwise installed on first use); at shutdown they drop every flow still waiting (its
// frame destroyed, nothing resumes, nothing logged) and then the queues. Idempotent; also
// registers the reactive layer.
namespace platform {
void RegisterAsyncTypes();
}
