#include "platform/graphics/PixelMemory.h"

#include <sys/mman.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAdviseLargeBuffers = false;
#else
constexpr bool kAdviseLargeBuffers = true;
#endif

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::align_val_t kHugePageAlignment{kHugePage};

bool IsLarge(std::size_t bytes) { return kAdviseLargeBuffers && bytes >= LargePixelBufferBytes; }

// A large buffer takes whole huge pages: the kernel backs only whole,
// aligned ones.
std::size_t LargeSize(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

} // namespace

void* AllocatePixels(std::size_t bytes)
{
    if (!IsLarge(bytes))
        return ::operator new(bytes);
    if (bytes > SIZE_MAX - kHugePage)
        throw std::bad_alloc();
    const std::size_t size = LargeSize(bytes);
    void* memory = ::operator new(size, kHugePageAlignment);
    // Advice only: where the kernel takes neither, the pages are ordinary
    // ones, faulted in as they are first written.
    madvise(memory, size, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(memory, size, MADV_POPULATE_WRITE);
#endif
    return memory;
}

void ReleasePixels(void* memory, std::size_t bytes) noexcept
{
    if (!IsLarge(bytes))
        ::operator delete(memory);
    else
        ::operator delete(memory, LargeSize(bytes), kHugePageAlignment);
}
