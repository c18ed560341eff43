// Replaces the global operator new and delete of the program it is linked
// into, counting through malloc_usable_size so no size needs storing.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Counts the bytes held through the global operator new by asking malloc how large each block
// really is, both when it is handed out and when it is freed, so the two always agree without
// storing sizes. Every new form goes through Allocate and Counted, the throwing forms add
// bad_alloc through AllocateOrThrow, and every delete form goes through Release. Current and Peak
// read the running total and its high mark, and ResetPeak lowers the mark to the present total.
std::atomic<std::size_t> current{0};
std::atomic<std::size_t> peak{0};

void* Counted(void* p)
{
    if (p == nullptr)
        return nullptr;
    const std::size_t now = current += malloc_usable_size(p);
    std::size_t high = peak.load();
    // compare_exchange_weak reloads high when it fails, so this retries until the peak is already
    // at least now or this thread stored it. For example, with peak 100 and now 150 it stores 150,
    // but it stops if another thread raised the peak to 200 first.
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
    return p;
}

void* Allocate(std::size_t size, std::size_t alignment)
{
    // Alignment 0 from plain new takes malloc, with size 0 turned into 1. Over-aligned requests
    // round the size up to a multiple of the alignment, so 100 bytes at 64 asks for 128.
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size == 0 ? 1 : size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    return Counted(p);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment)
{
    void* p = Allocate(size, alignment);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void Release(void* p) noexcept
{
    if (p == nullptr)
        return;
    // Subtracts the usable size of the same block that Counted added, which keeps the current
    // total balanced.
    current -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

namespace allocation {

std::size_t Current() { return current.load(); }
std::size_t Peak() { return peak.load(); }
void ResetPeak() { peak.store(current.load()); }

} // namespace allocation

void* operator new(std::size_t n) { return AllocateOrThrow(n, 0); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, 0); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
