#pragma once
// The utilities module's registration: its types and the logger's start-up hook. Idempotent.
void RegisterUtilitiesTypes();
