#pragma once
// ShowOnlyAttribute: marks a serialised field as shown read-only by an editor's field display. It
// has no effect at run time; no field of the game carries it.
struct ShowOnlyAttribute {};
