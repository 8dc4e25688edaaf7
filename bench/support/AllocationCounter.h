#pragma once
// Counts every operator new of the process, for benchmarks that must not allocate in their steady
// state. The replacements live in AllocationCounter.cpp, a translation unit of their own (linked as
// an object library) so that no call site sees them inlined.
namespace bench {
long long AllocationCount();
}
