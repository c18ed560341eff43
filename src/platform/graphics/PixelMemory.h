#pragma once

// Memory for pixel buffers.
//
// A fresh buffer costs one page fault per 4 KiB as it is first written, and
// on some machines (virtual ones above all) the faults cost several times
// the writing: a 640 x 480 colour surface takes about 300 of them. Buffers
// of LargePixelBufferBytes or more are therefore mapped on 2 MiB
// boundaries, advised for transparent huge pages and faulted in with one
// call, so that the kernel can give them one fault per 2 MiB. Where it
// offers neither, they are ordinary pages, as before. Smaller buffers, and
// every buffer under AddressSanitizer (which checks only its own heap), come
// from operator new.

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

inline constexpr std::size_t LargePixelBufferBytes = std::size_t(1) << 20;

// `bytes` of memory, aligned for any pixel type; throws std::bad_alloc.
// Release with the same size.
void* AllocatePixels(std::size_t bytes);
void ReleasePixels(void* memory, std::size_t bytes) noexcept;

// The allocator of the vectors that hold pixels.
template <typename T>
struct PixelAllocator {
    using value_type = T;

    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocatePixels(n * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t n) noexcept { ReleasePixels(memory, n * sizeof(T)); }

    template <typename U>
    bool operator==(const PixelAllocator<U>&) const noexcept
    {
        return true;
    }
};

using PixelBytes = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;
