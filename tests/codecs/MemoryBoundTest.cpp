// A header that declares a page past the limits, or a file far too small
// for the page it declares, is refused before its page is allocated: the
// decoder holds almost nothing while refusing it (counted through operator
// new), and the libraries' own allocations stay small too (a child process
// under a tight address-space limit). A file whose coding has no floor on
// its size (a lossless WebP of one colour takes a few bytes) costs only the
// memory of the rows it fills (a child's peak resident memory).
#include "AllocationCounter.h"
#include "CodecFixtures.h"

#include "platform/core/Exception.h"
#include "platform/graphics/codecs/PageImages.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define LINEFINDER_UNDER_ASAN 1
#endif

namespace {

// The fixtures of tests that AddressSanitizer skips.
#ifndef LINEFINDER_UNDER_ASAN

using fixtures::Bytes;

std::vector<Bytes> Hostile()
{
    const std::string pnm = "P5 16000 16000 255\n"; // within the limits, no pixels
    return {
        fixtures::PngDeclaring(65537, 65537),
        fixtures::PngDeclaring(0x7FFFFFFF, 0x7FFFFFFF),
        fixtures::TiffDeclaring(0xFFFFFFFF, 0xFFFFFFFF),
        fixtures::TiffDeclaring(30000, 30000),
        fixtures::JpegDeclaring(65500, 65500),
        Bytes(pnm.begin(), pnm.end()),
        // Within the limits, the data far too short for the page.
        fixtures::PngDeclaring(16384, 16384),
        fixtures::TiffDeclaring(16384, 16384),
        fixtures::JpegDeclaring(16384, 16384),
    };
}

// A lossless WebP header declaring 16384 x 16384 and nothing after it.
Bytes WebpHeaderOnly()
{
    const std::uint32_t sides = 16383u | 16383u << 14;
    Bytes file = {'R', 'I', 'F', 'F', 18, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'L', 5, 0, 0, 0, 0x2F};
    for (int i = 0; i < 4; ++i)
        file.push_back(static_cast<std::uint8_t>(sides >> (8 * i)));
    file.push_back(0);
    return file;
}

// The peak resident memory of this process, in bytes.
std::size_t PeakResident()
{
    std::size_t kb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr)
            if (std::sscanf(line, "VmHWM: %zu kB", &kb) == 1)
                break;
        std::fclose(status);
    }
    return kb << 10;
}

bool Refused(const Bytes& file)
{
    try {
        PageImages pages(file);
        pages.Decode(0);
    } catch (const Exception&) {
        return true;
    }
    return false;
}

TEST(CodecMemory, HostileHeadersAreRefusedBeforeTheirPageIsAllocated)
{
    for (const Bytes& file : Hostile()) {
        const std::size_t before = allocation::Current();
        allocation::ResetPeak();
        EXPECT_TRUE(Refused(file));
        EXPECT_LT(allocation::Peak() - before, std::size_t{256} << 10);
    }
}
#endif

TEST(CodecMemory, LibrariesStayWithinATightAddressSpace)
{
#ifdef LINEFINDER_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves address space of its own";
#else
    const auto files = Hostile();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 64 MiB beyond what the process maps now.
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
        setrlimit(RLIMIT_AS, &limit);
        for (const Bytes& file : files) {
            try {
                if (!Refused(file))
                    _exit(1);
            } catch (...) { // std::bad_alloc: something tried to allocate the page
                _exit(2);
            }
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a hostile file decoded, 2: an allocation failed";
#endif
}

TEST(CodecMemory, PagesTheDataCannotFillCostOnlyTheRowsDecoded)
{
#ifdef LINEFINDER_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer writes the shadow of every allocation";
#else
    // Each file in a child of its own, whose peak resident memory starts
    // from what it shares with this process.
    const Bytes webp = WebpHeaderOnly();
    ASSERT_EQ(webp.size(), 26u);
    std::vector<Bytes> files = Hostile();
    files.push_back(webp);
    for (const Bytes& file : files) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::size_t before = PeakResident();
            const bool refused = Refused(file);
            _exit(!refused ? 1 : PeakResident() - before > (std::size_t{16} << 20) ? 2 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: decoded, 2: more than 16 MiB resident";
    }
#endif
}

} // namespace
