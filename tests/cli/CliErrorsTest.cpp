// Usage errors, bad thresholds and failing pages: what goes where, and the
// exit status.

#include "CliProcess.h"
#include "TempDir.h"
#include "linefinder/Version.h"
#include "support/TestPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A command line that the CLI must reject as a usage error; the reason only has to occur somewhere
// in stderr.
struct UsageCase {
    std::vector<std::string> args;
    std::string reason; // expected on stderr before the usage
};

class CliUsage : public ::testing::TestWithParam<UsageCase> {};

// "--profile" alone still lacks a file, and "--threshold" at the end lacks its value.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, CliUsage,
    ::testing::Values(UsageCase{{}, "no FILE given"}, UsageCase{{"--profile"}, "no FILE given"},
                      UsageCase{{"--bogus", "page.bmp"}, "--bogus"},
                      UsageCase{{"page.bmp", "--threshold"}, "--threshold"},
                      UsageCase{{"-x", "page.bmp"}, "-x"}));

// What is wrong and where to read more, not the whole help.
TEST_P(CliUsage, SaysWhatIsWrongOnStderrAndExits2)
{
    const CliRun run = RunCli(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // No page is created, so an empty stdout shows that the usage error stops the run before any
    // page is opened.
    EXPECT_THAT(run.err, StartsWith("linefinder-cli: "));
    EXPECT_THAT(run.err, HasSubstr(GetParam().reason));
    EXPECT_THAT(run.err, ::testing::EndsWith("\nTry 'linefinder-cli --help' for every option.\n"));
    // Together with EndsWith, this shows that stderr holds only the reason and a pointer to
    // --help, never the full usage text.
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr("Usage:")));
}

struct UnknownCase {
    std::vector<std::string> args;
    // Matched exactly, together with the --help pointer that follows.
    std::string first; // the line on stderr
};

class CliUnknownOption : public ::testing::TestWithParam<UnknownCase> {};

// A near name, its "=" form, a typo, a single-dash spelling and a singular all get a suggestion;
// "--x" is consumed as the value of --annotate, so --bogus is the first unknown option, and names
// with no close match get no suggestion.
INSTANTIATE_TEST_SUITE_P(
    NamesItAndTheClosest, CliUnknownOption,
    ::testing::Values(
        UnknownCase{{"--thresh", "5", "p.bmp"}, "unknown option --thresh: did you mean --threshold?"},
        UnknownCase{{"--thresh=5", "p.bmp"}, "unknown option --thresh: did you mean --threshold?"},
        UnknownCase{{"--treshold", "5", "p.bmp"}, "unknown option --treshold: did you mean --threshold?"},
        UnknownCase{{"-threshold", "5", "p.bmp"}, "unknown option -threshold: did you mean --threshold?"},
        UnknownCase{{"p.bmp", "--annotate", "out", "--verbsoe"}, "unknown option --verbsoe: did you mean --verbose?"},
        UnknownCase{{"--crop-line", "out", "p.bmp"}, "unknown option --crop-line: did you mean --crop-lines?"},
        // The value of an option that takes one is not taken for an option.
        UnknownCase{{"--annotate", "--x", "--bogus", "p.bmp"}, "unknown option --bogus"},
        UnknownCase{{"--bogus", "p.bmp"}, "unknown option --bogus"},
        UnknownCase{{"-x", "p.bmp"}, "unknown option -x"}));

TEST_P(CliUnknownOption, NamesItAndTheClosestOption)
{
    const CliRun run = RunCli(GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "linefinder-cli: " + GetParam().first + "\nTry 'linefinder-cli --help' for every option.\n");
}

TEST(CliVersion, PrintsTheLibrarysVersionOnStdoutAndExits0)
{
    const CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // Literal concatenation: the version macro must expand to a string literal.
    EXPECT_EQ(run.out, "linefinder-cli " LINEFINDER_VERSION_STRING "\n");
    EXPECT_EQ(run.err, "");
    // After "--", a page that happens to be called so.
    const CliRun page = RunCli({"--", "--version"});
    EXPECT_EQ(page.exitCode, 1);
    EXPECT_THAT(page.out, StartsWith("{\"file\":\"--version\",\"error\":\"Cannot open file --version"));
}

TEST(CliHelp, PrintsUsageOnStdoutAndExits0)
{
    // The short and long forms must behave alike.
    for (const char* option : {"--help", "-h"}) {
        const CliRun run = RunCli({option});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_THAT(run.out, HasSubstr("Usage: linefinder-cli"));
        EXPECT_THAT(run.out, HasSubstr("--threshold"));
        EXPECT_EQ(run.err, "");
    }
}

class CliBadThreshold : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(NotStrictDecimal, CliBadThreshold,
                         ::testing::Values("", " ", "1x", "x1", "5 ", "$10", "0x10", "1.5", "+", "-", "--5",
                                           "2147483648", "-2147483649", "99999999999"));

// A bad threshold stops the run before any page: the sample page is never
// even opened, so nothing reaches stdout.
TEST_P(CliBadThreshold, IsRejectedWithTheConversionMessage)
{
    const CliRun run = RunCli({"--threshold=" + GetParam(), "no-such-page.bmp"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // Unlike the --jobs message, this one has no "linefinder-cli: " prefix and no option name.
    EXPECT_EQ(run.err, "'" + GetParam() + "' is not a valid integer value\n");
}

class CliBadJobs : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

INSTANTIATE_TEST_SUITE_P(NamesTheOption, CliBadJobs,
                         ::testing::Values(std::pair{"0", "must be at least 1"}, std::pair{"-3", "must be at least 1"},
                                           std::pair{"two", "'two' is not a valid integer value"},
                                           std::pair{"", "'' is not a valid integer value"},
                                           std::pair{"99999999999", "'99999999999' is not a valid integer value"}));

TEST_P(CliBadJobs, IsRejectedBeforeAnyPage)
{
    const auto& [jobs, message] = GetParam();
    const CliRun run = RunCli({"--jobs=" + jobs, "no-such-page.bmp"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "linefinder-cli: --jobs: " + message + "\n");
}

class CliFailingPages : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(CliFailingPages, ReportsEachFailureAndGoesOn)
{
    // Reported boxes are inclusive: Ink(7, 9, 5, 7) comes out as left 7, right 8, top 5, bottom 6.
    TestPage().Ink(7, 9, 5, 7).Save(dir / "good.bmp");
    // The file exists but is not a bitmap, which gives a different error than a missing file.
    std::ofstream(dir / "junk.bmp") << "not a bitmap at all";
    const std::string missing = dir / "missing.bmp";

    // good.bmp is given twice, and each argument gets its own result, duplicates included.
    CliRun run = RunCli({"--exact", dir / "good.bmp", missing, dir / "junk.bmp", dir / "good.bmp"});
    run.out = WithoutMissingFileReason(run.out);
    run.err = WithoutMissingFileReason(run.err);
    EXPECT_EQ(run.exitCode, 1);
    const std::string good = "{\"file\":\"" + (dir / "good.bmp") +
                             "\",\"method\":\"exact\",\"regions\":[{\"kind\":\"text\",\"left\":7,\"top\":5,\"right\":8,"
                             "\"bottom\":6,\"lines\":[0]}],\"lines\":[{\"left\":7,\"top\":5,\"right\":8,\"bottom\":6,"
                             "\"region\":0}]}";
    // Results keep the argument order, with each failure in its place as a file and error object.
    EXPECT_EQ(run.OutLines(),
              (std::vector<std::string>{
                  good,
                  "{\"file\":\"" + missing + "\",\"error\":\"Cannot open file " + missing + "\"}",
                  "{\"file\":\"" + (dir / "junk.bmp") + "\",\"error\":\"Bitmap image is not valid\"}",
                  good,
              }));
    // Only failures reach stderr, one line each; successful pages write nothing there.
    EXPECT_EQ(run.err, "linefinder-cli: " + missing + ": Cannot open file " + missing + "\n" +
                           "linefinder-cli: " + (dir / "junk.bmp") + ": Bitmap image is not valid\n");
}

TEST_F(CliFailingPages, NamesAfterDoubleDashAreFiles)
{
    TestPage().Ink(3, 4, 3, 4).Save(dir / "-x");
    // The working directory is dir, so "-x" resolves to the saved page; after "--", "--threshold="
    // is a file name and not an empty threshold, which would otherwise stop the run with exit 2.
    CliRun run = RunCli({"--exact", "--", "-x", "--threshold="}, {}, dir.Path());
    run.out = WithoutMissingFileReason(run.out);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.OutLines(), (std::vector<std::string>{
                                  "{\"file\":\"-x\",\"method\":\"exact\",\"regions\":[{\"kind\":\"text\",\"left\":3,"
                                  "\"top\":3,\"right\":3,\"bottom\":3,\"lines\":[0]}],\"lines\":[{\"left\":3,\"top\":3,"
                                  "\"right\":3,\"bottom\":3,\"region\":0}]}",
                                  "{\"file\":\"--threshold=\",\"error\":\"Cannot open file --threshold=\"}",
                              }));
}

TEST_F(CliFailingPages, DirectoryIsAFailingPage)
{
    // A directory fails like an unreadable page, with exit 1 and one error line, not as a usage
    // error.
    const CliRun run = RunCli({dir.Path()});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.OutLines().size(), 1u);
    EXPECT_THAT(run.out, HasSubstr("\"error\":"));
}

TEST_F(CliFailingPages, NamesAreResolvedAgainstTheWorkingDirectory)
{
    TestPage().Ink(0, 1, 0, 1).Save(dir / "testing.bmp");
    const CliRun run = RunCli({"--exact", "testing.bmp"}, {}, dir.Path());
    EXPECT_EQ(run.exitCode, 0);
    // The relative name is echoed as given, not made absolute.
    EXPECT_EQ(run.out, "{\"file\":\"testing.bmp\",\"method\":\"exact\",\"regions\":[{\"kind\":\"text\",\"left\":0,"
                       "\"top\":0,\"right\":0,\"bottom\":0,\"lines\":[0]}],\"lines\":[{\"left\":0,\"top\":0,"
                       "\"right\":0,\"bottom\":0,\"region\":0}]}\n");
}

} // namespace
