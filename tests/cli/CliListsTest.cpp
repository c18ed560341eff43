// --files-from: several lists, and lines that cannot be file names.

#include "CliChild.h"
#include "CliProcess.h"
#include "TempDir.h"
#include "support/TestPage.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Pages named on the command line come first (a.bmp, c.bmp), then each list in the order given:
// first (b.bmp, a.bmp), second (c.bmp), then standard input (b.bmp). Repeated names are all
// analysed.
TEST(CliLists, SeveralListsAreAllReadInOrder)
{
    TempDir dir;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        TestPage().Ink(1, 2, 1, 2).Save(dir / name);
    std::ofstream(dir / "first") << "b.bmp\na.bmp\n";
    std::ofstream(dir / "second") << "c.bmp\n";
    // Both the "--files-from x" and "--files-from=x" forms are used, and "-" reads the list from
    // the text given as standard input.
    const CliRun run = RunCli({"a.bmp", "--files-from", "first", "--files-from=second", "c.bmp", "--files-from", "-"},
                              "b.bmp\n", dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> files;
    // Each JSON line begins with the 9 characters {"file":" so the next 5 are the page name.
    for (const std::string& line : run.OutLines())
        files.push_back(line.substr(9, 5)); // {"file":"?.bmp"
    EXPECT_EQ(files, (std::vector<std::string>{"a.bmp", "c.bmp", "b.bmp", "a.bmp", "c.bmp", "b.bmp"}));
}

struct BadList {
    const char* name;
    std::string content;
    std::string message; // after "linefinder-cli: --files-from: <list>"
};

class CliBadList : public ::testing::TestWithParam<BadList> {};

INSTANTIATE_TEST_SUITE_P(
    Lines, CliBadList,
    ::testing::Values(BadList{"NulByte", std::string("a.bmp\nb\0.bmp\n", 13), ", line 2: holds a NUL byte"},
                      BadList{"TooLong", "a.bmp\n\n" + std::string(4096, 'x') + "\n", ", line 3: is longer than 4095 bytes"},
                      BadList{"TooLongWithoutNewline", std::string(100000, 'x'), ", line 1: is longer than 4095 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// The list and the line are named, and no page is analysed.
TEST_P(CliBadList, StopsBeforeAnyPage)
{
    TempDir dir;
    std::ofstream(dir / "list", std::ios::binary) << GetParam().content;
    TestPage().Save(dir / "a.bmp");
    // a.bmp is named before the list, yet nothing reaches stdout, so the whole list is checked
    // before any page is read.
    const CliRun run = RunCli({"a.bmp", "--files-from", "list"}, {}, dir.Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "linefinder-cli: --files-from: list" + GetParam().message + "\n");
}

TEST(CliLists, LongestNameIsTaken)
{
    // 4095 bytes plus "\r\n" is accepted, so the "\r" is not counted against the limit. The name
    // does not exist, so there is one error line and exit code 1.
    const CliRun run = RunCli({"--files-from", "-"}, std::string(4095, 'x') + "\r\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.OutLines().size(), 1u);
}

// A list without end fails on its first byte, in no more memory than an
// empty list takes.
TEST(CliLists, EndlessListFailsAtOnce)
{
    // The empty list gives the baseline peak that the endless list is measured against.
    CliChild empty({"--files-from", "/dev/null"});
    EXPECT_EQ(empty.Wait(), 0);
    CliChild endless({"--files-from", "/dev/zero"});
    // Standard output is drained so the child cannot block on a full pipe before it exits.
    endless.ReadRest();
    EXPECT_EQ(endless.Wait(), 2);
    EXPECT_EQ(endless.Err(), "linefinder-cli: --files-from: /dev/zero, line 1: holds a NUL byte\n");
    // The limit is 4 MB (4 * 1024 kB) above the empty list's peak.
    EXPECT_LT(endless.PeakRssKb(), empty.PeakRssKb() + 4 * 1024);
}

TEST(CliLists, MissingListGivesTheSystemsReason)
{
    // The reason after the path is the system's text for the failed open.
    const CliRun run = RunCli({"--files-from", "/no/such/list"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "linefinder-cli: --files-from: Cannot open file /no/such/list: No such file or directory\n");
}

} // namespace
