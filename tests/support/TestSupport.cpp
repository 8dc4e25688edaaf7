// Shared test helpers live here; the headless test host comes with the engine core.
