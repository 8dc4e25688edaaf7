/*
 * Recycles coroutine frames through one singly linked free list per size class, with the link
 * stored inside the freed block itself.
 */
#include "platform/async/FramePool.h"

#include <new>

namespace platform::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* g_free[kClasses] = {};

// Sizes 1 to 64 give class 0, 65 gives 1, 4096 gives 63; 4097 gives 64, beyond the lists.
std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = g_free[c]) {
        g_free[c] = block->next;
        return block;
    }
    // Allocates the full class size, so the block can later serve any request of its class.
    return ::operator new((c + 1) * kGranule);
}

void FreeFrame(void* block, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = g_free[c];
    g_free[c] = free;
}

}  // namespace platform::detail
