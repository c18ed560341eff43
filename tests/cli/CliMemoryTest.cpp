// Memory stays flat over a batch: what a page needs is reused, not kept.

#include "CliChild.h"
#include "TempDir.h"
#include "support/TestPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// The peak of a batch of `pages` pages: p.bmp again and again, or when
// `distinct`, links to it of names of their own, so that each page writes
// outputs of its own names.
long PeakRssOfBatch(const TempDir& dir, int pages, const std::string& jobs, bool distinct,
                    const std::vector<std::string>& outputs = {})
{
    {
        std::ofstream list(dir / "list");
        for (int i = 0; i < pages; ++i) {
            const std::string name = distinct ? std::string("s").append(std::to_string(i)).append(".bmp") : "p.bmp";
            if (distinct && !std::filesystem::exists(dir / name))
                std::filesystem::create_symlink("p.bmp", dir / name);
            list << name << "\n";
        }
    }
    std::filesystem::remove_all(dir / "out");
    ChildSetup setup;
    setup.dir = dir.Path();
    setup.stdoutFile = "/dev/null";
    std::vector<std::string> args = {"--whole-page", "--profile", "--jobs", jobs, "--files-from", "list"};
    args.insert(args.end(), outputs.begin(), outputs.end());
    CliChild cli(args, setup);
    EXPECT_EQ(cli.Wait(), 0) << cli.Err();
    return cli.PeakRssKb();
}

// A batch of many pages peaks within a small constant of one of few.
struct FlatCase {
    const char* name;
    int few;
    int many;
    std::vector<std::string> jobs;
    bool distinct;
    std::vector<std::string> outputs;
    long smallConstantKb;
};

class CliMemory : public testing::TestWithParam<FlatCase> {};

TEST_P(CliMemory, PeakOfManyPagesIsThatOfFewPlusASmallConstant)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, so its peak grows by design";
    const FlatCase& c = GetParam();
    TempDir dir;
    TestPage(64, 48).Ink(3, 40, 5, 9).Ink(3, 60, 20, 30).Save(dir / "p.bmp");
    for (const std::string& jobs : c.jobs) {
        const long few = PeakRssOfBatch(dir, c.few, jobs, c.distinct, c.outputs);
        const long many = PeakRssOfBatch(dir, c.many, jobs, c.distinct, c.outputs);
        EXPECT_LE(many, few + c.smallConstantKb)
            << "--jobs " << jobs << ": " << few << " kB for " << c.few << " pages, " << many << " kB for " << c.many;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Batches, CliMemory,
    testing::Values(
        // The same page again and again: the names themselves are held
        // (20,000 short strings, about 0.6 MB).
        FlatCase{"OnePageAgainAndAgain", 20, 20000, {"1", "2"}, false, {}, 2 * 1024},
        // Pages of names of their own, each writing a layout file: the
        // names claimed do not pile up either (beside the names, each
        // page's inode among the pages, a few dozen bytes).
        FlatCase{"ClaimsOfOutputNamesStayFlat", 2000, 20000, {"2"}, true, {"--hocr", "out"}, 3 * 1024}),
    [](const testing::TestParamInfo<FlatCase>& info) { return std::string(info.param.name); });

} // namespace
