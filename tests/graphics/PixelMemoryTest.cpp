// Pixel buffers: usable to their last byte at every size, and a large one is
// faulted in by its allocation rather than page by page as it is written.
#include "platform/graphics/PixelMemory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>

namespace {

TEST(PixelMemory, BuffersOfEverySizeHoldTheirBytes)
{
    // The sizes fall on both sides of LargePixelBufferBytes, and 3 * LargePixelBufferBytes + 5 is
    // not a multiple of it.
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{4095}, LargePixelBufferBytes - 1,
                                    LargePixelBufferBytes, 3 * LargePixelBufferBytes + 5}) {
        PixelBytes buffer(bytes, 0xA5);
        // Writing the last byte checks that the buffer is usable to its very end.
        buffer.back() = 0x5A;
        PixelBytes copy = buffer;
        EXPECT_EQ(copy, buffer) << bytes << " bytes";
        // For LargePixelBufferBytes bytes the new size, half plus one, falls below the threshold;
        // for 1 byte it stays at 1.
        buffer.assign(bytes / 2 + 1, 0x11); // shrinking or growing across the size classes
        EXPECT_EQ(buffer.back(), 0x11) << bytes << " bytes";
    }
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_minflt counts minor faults for the whole process, not only this thread.
    return usage.ru_minflt;
}

TEST(PixelMemory, ALargeBufferIsFaultedInByItsAllocation)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer pixel buffers come from its heap";
#else
    // A one-page probe tests whether the kernel accepts MADV_POPULATE_WRITE, because the fault
    // count expected below depends on that advice being honoured.
    const long page = sysconf(_SC_PAGESIZE);
    void* probe = mmap(nullptr, static_cast<std::size_t>(page), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(probe, MAP_FAILED);
    const bool populates = madvise(probe, static_cast<std::size_t>(page), MADV_POPULATE_WRITE) == 0;
    munmap(probe, static_cast<std::size_t>(page));
    if (!populates)
        GTEST_SKIP() << "this kernel does not fault memory in on advice";

    const std::size_t bytes = 4 * LargePixelBufferBytes;
    void* memory = AllocatePixels(bytes);
    // 2 << 20 is 2 MiB, the size of a huge page.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % (std::size_t{2} << 20), 0u)
        << "on a huge-page boundary";
    const long before = MinorFaults();
    std::memset(memory, 0xFF, bytes);
    const long faults = MinorFaults() - before;
    ReleasePixels(memory, bytes);
    // A handful of faults is allowed for the whole write, rather than one for each page written.
    EXPECT_LE(faults, 4) << "writing " << bytes / static_cast<std::size_t>(page) << " pages";
#endif
}

} // namespace
