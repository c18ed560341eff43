// Memory stays flat over a batch: what a page needs is reused, not kept.

#include "CliChild.h"
#include "TempDir.h"
#include "support/TestPage.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

long PeakRssOfBatch(const TempDir& dir, int pages, const std::string& jobs)
{
    {
        std::ofstream list(dir / "list");
        for (int i = 0; i < pages; ++i)
            list << "p.bmp\n";
    }
    ChildSetup setup;
    setup.dir = dir.Path();
    setup.stdoutFile = "/dev/null";
    CliChild cli({"--whole-page", "--profile", "--jobs", jobs, "--files-from", "list"}, setup);
    EXPECT_EQ(cli.Wait(), 0) << cli.Err();
    return cli.PeakRssKb();
}

TEST(CliMemory, PeakOfManyPagesIsThatOfFewPlusASmallConstant)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, so its peak grows by design";
    TempDir dir;
    TestPage(64, 48).Ink(3, 40, 5, 9).Ink(3, 60, 20, 30).Save(dir / "p.bmp");
    // The names themselves are held (20,000 short strings, about 0.6 MB).
    constexpr long SmallConstantKb = 2 * 1024;
    for (const std::string jobs : {"1", "2"}) {
        const long few = PeakRssOfBatch(dir, 20, jobs);
        const long many = PeakRssOfBatch(dir, 20000, jobs);
        EXPECT_LE(many, few + SmallConstantKb) << "--jobs " << jobs << ": " << few << " kB for 20 pages, " << many
                                               << " kB for 20,000";
    }
}

} // namespace
