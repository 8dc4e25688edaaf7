#pragma once
// Storage for coroutine frames of tasks and routines: the promises' operator new and delete
// take blocks from per-size free lists (64-byte classes up to 4 KiB; larger frames go to the
// global heap), so starting and ending flows in a steady state allocates nothing. Blocks are
// kept for reuse, never given back. Builds with AddressSanitizer use the global heap directly,
// so that the sanitizer sees every frame.
#include <cstddef>

namespace platform::detail {

void* AllocateFrame(std::size_t size);
void FreeFrame(void* block, std::size_t size) noexcept;

}  // namespace platform::detail
