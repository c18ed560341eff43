// A header that declares a page past the limits, or a raw PNM that declares
// more pixels than it has bytes, is refused before its page is allocated:
// the decoder holds almost nothing while refusing it (counted through
// operator new), and the libraries' own allocations stay small too (a
// child process under a tight address-space limit).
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
    };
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

} // namespace
