#pragma once
// Heap allocations made through the global operator new since the program started. The
// replacement lives in its own translation unit, so the compiler never sees an inlined pairing
// of the counting new with the benchmark's deletes.
long AllocationCount();
