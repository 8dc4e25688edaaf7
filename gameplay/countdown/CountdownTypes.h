#pragma once
// Registration of the countdown folder: the countdown display CTimer and its system CSTimer (created
// automatically). Idempotent.
void RegisterCountdownTypes();
