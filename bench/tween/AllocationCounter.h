#pragma once
// Counts every operator new of the process (the replacements live in AllocationCounter.cpp, a
// translation unit of their own so that no call site sees them inlined).
namespace bench {
long long AllocationCount();
}
