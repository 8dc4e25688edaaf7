#pragma once
// Registration of the countdown folder: the countdown display CTimer. Idempotent.
void RegisterCountdownTypes();
