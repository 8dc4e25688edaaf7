#pragma once
// Counts every heap allocation of the process, for benchmarks that must not allocate in their steady
// state: the C allocator's entry points (malloc, calloc, realloc, aligned_alloc, posix_memalign,
// memalign, valloc, pvalloc) are defined in the benchmark executable, so the shared libraries' calls
// (Bullet's, Detour's, SDL's) resolve to them as well as ours; operator new allocates through malloc.
// Each forwards to the C library's own allocator. A realloc counts as an allocation; free does not.
// Under AddressSanitizer only operator new is counted (the sanitizer owns the C allocator).
// The definitions live in AllocationCounter.cpp, a translation unit of their own (linked as an
// object library) so that no call site sees them inlined.
namespace bench {
long long AllocationCount();
}
