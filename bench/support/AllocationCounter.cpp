/*
 * Replaces the C allocation functions and the global operator new and delete, so that a request
 * bumps one atomic counter and is then passed on to glibc's own allocator. operator new leaves the
 * counting to malloc or aligned_alloc, and counts for itself only when those are not replaced;
 * doing both would count it twice. The total is never reset, so callers subtract two readings.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// Under AddressSanitizer the C allocator belongs to the sanitizer's runtime, which must see every
// allocation: there only operator new is counted (the libraries' own mallocs are not).
#if defined(__SANITIZE_ADDRESS__)
#define EVO_COUNT_C_ALLOCATOR 0
#else
#define EVO_COUNT_C_ALLOCATOR 1
#endif

#if EVO_COUNT_C_ALLOCATOR
// The C library's allocator under its own names (glibc exports them for allocators that wrap it).
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);
}
#endif

namespace {
// Constant-initialised, so allocations made by static constructors elsewhere are already counted.
std::atomic<long long> g_allocations{0};

// Must not allocate, since malloc calls it and would recurse. Relaxed order is enough for a tally
// that publishes no other data.
void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

long long bench::AllocationCount() {
    return g_allocations.load();
}

#if EVO_COUNT_C_ALLOCATOR
extern "C" {

void* malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
    Count();
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, size_t count, size_t size) {
    // Divides because the product could wrap: with a 64-bit size_t, 2^60 items of 16 bytes
    // multiply to 0. A refused request is not counted; the rest are counted once, inside realloc.
    if (size && count > static_cast<size_t>(-1) / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, count * size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

void* memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    // 24 is a multiple of 8, but 24 & 23 is 16, so it is rejected as no power of two. Errors are
    // returned and leave *out untouched.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t size) {
    Count();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) {
    Count();
    return __libc_pvalloc(size);
}

void free(void* p) {
    __libc_free(p);
}

}  // extern "C"
#endif

void* operator new(std::size_t size) {
#if !EVO_COUNT_C_ALLOCATOR
    Count();
#endif
    // malloc(0) may return null, which would look like failure here, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
#if !EVO_COUNT_C_ALLOCATOR
    Count();
#endif
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    const auto a = static_cast<size_t>(alignment);
#if !EVO_COUNT_C_ALLOCATOR
    Count();
#endif
    // Raises small alignments to the pointer size: 4 becomes 8 on a 64-bit target.
    if (void* p = std::aligned_alloc(a < sizeof(void*) ? sizeof(void*) : a, size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}

// The forms of new above take memory from malloc or aligned_alloc, and free releases both, so the
// delete forms can ignore size and alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete[](void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
