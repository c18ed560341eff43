// Batches: lists of names, threads, and the progress line.

#include "CliProcess.h"
#include "TempDir.h"
#include "support/TestPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace {

using ::testing::HasSubstr;
using nlohmann::json;

std::vector<std::string> FilesOf(const CliRun& run)
{
    std::vector<std::string> files;
    for (const auto& line : run.OutLines())
        files.push_back(json::parse(line).at("file"));
    return files;
}

class CliBatch : public ::testing::Test {
protected:
    // Pages page0.bmp ... with one band each at a row of their own, every
    // fifth one missing, so that failures are mixed in.
    std::vector<std::string> MakeBatch(int count)
    {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            const std::string path = dir / ("page" + std::to_string(i) + ".bmp");
            if (i % 5 != 3)
                TestPage().Ink(i % 600, 621, i % 400, i % 400 + 4).Save(path);
            paths.push_back(path);
        }
        return paths;
    }

    TempDir dir;
};

TEST_F(CliBatch, FilesFromListFollowTheArguments)
{
    const auto pages = MakeBatch(4);
    std::ofstream(dir / "list") << pages[2] << "\r\n\n" << pages[1] << "\n" << pages[0]; // no final newline
    const CliRun run = RunCli({pages[3], "--files-from", dir / "list", pages[0]});
    EXPECT_EQ(run.exitCode, 1); // page3 is missing
    EXPECT_EQ(FilesOf(run), (std::vector<std::string>{pages[3], pages[0], pages[2], pages[1], pages[0]}));
}

TEST_F(CliBatch, FilesFromStdin)
{
    const auto pages = MakeBatch(3);
    const CliRun run = RunCli({"--files-from=-"}, pages[0] + "\n" + pages[2] + "\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FilesOf(run), (std::vector<std::string>{pages[0], pages[2]}));
}

TEST_F(CliBatch, EmptyListIsAnEmptyBatch)
{
    const CliRun run = RunCli({"--files-from", "-"}, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliBatch, UnreadableListStopsBeforeAnyPage)
{
    const auto pages = MakeBatch(1);
    const CliRun run = RunCli({pages[0], "--files-from", dir / "no-such-list"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr("no-such-list"));
}

TEST_F(CliBatch, ThreadsGiveTheSameBytesInInputOrder)
{
    const auto pages = MakeBatch(30);
    std::vector<std::string> args = {"--profile"};
    args.insert(args.end(), pages.begin(), pages.end());
    args.insert(args.end(), pages.rbegin(), pages.rend()); // every page twice

    auto withJobs = [&](const std::string& jobs) {
        auto all = args;
        all.insert(all.begin(), "--jobs=" + jobs);
        return RunCli(all);
    };
    const CliRun one = withJobs("1");
    ASSERT_EQ(one.OutLines().size(), 60u);
    EXPECT_EQ(FilesOf(one).front(), pages.front());
    EXPECT_EQ(FilesOf(one).back(), pages.front());
    EXPECT_EQ(one.exitCode, 1);
    for (const std::string jobs : {"2", "7"}) {
        const CliRun many = withJobs(jobs);
        EXPECT_EQ(many.exitCode, one.exitCode) << jobs;
        EXPECT_TRUE(many.out == one.out) << "stdout differs with --jobs " << jobs;
        EXPECT_TRUE(many.err == one.err) << "stderr differs with --jobs " << jobs;
    }
    const CliRun byDefault = RunCli(args);
    EXPECT_TRUE(byDefault.out == one.out) << "stdout differs with the default number of jobs";
}

TEST_F(CliBatch, NoProgressLineWhenStderrIsNotATerminal)
{
    const auto pages = MakeBatch(3);
    const CliRun run = RunCli({pages[0], pages[1], pages[2]});
    EXPECT_EQ(run.err, "");
}

TEST_F(CliBatch, ProgressLineOnATerminalIsClearedAtTheEndAndASummaryFollows)
{
    const auto pages = MakeBatch(4); // page3 is missing
    const CliRun run = RunCliOnTerminal({"--exact", "--jobs", "1", pages[0], pages[1], pages[2], pages[3]});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.OutLines().size(), 4u);

    // Drawn in place from the first page on, the error printed on a line of
    // its own, and the line erased before the summary.
    EXPECT_THAT(run.err, ::testing::StartsWith("\r0/4 pages\033[K"));
    EXPECT_THAT(run.err, HasSubstr("\r\033[Klinefinder-cli: " + pages[3] + ": Cannot open file " + pages[3]));
    // The error comes after three pages, and the line is redrawn at once
    // with the rate and the time left.
    EXPECT_THAT(run.err, HasSubstr(pages[3] + ": No such file or directory\r\n\r3/4 pages, "));
    EXPECT_THAT(run.err, ::testing::MatchesRegex(".*\r3/4 pages, [0-9.]+ pages/s, [0-9]+:[0-9][0-9] left\033\\[K.*"));
    EXPECT_THAT(run.err,
                ::testing::MatchesRegex(".*\r\033\\[Klinefinder-cli: 4 pages, 3 lines, 1 failed, [0-9]+\\.[0-9] s\r\n"));
}

// With the results on the same terminal, the terminal holds them alone,
// byte for byte what a file would get, then the summary: no progress line
// is drawn between them.
TEST_F(CliBatch, ResultsOnTheSameTerminalComeAloneThenTheSummary)
{
    const auto pages = MakeBatch(3);
    const std::vector<std::string> args = {"--exact", "--jobs", "2", pages[0], pages[1], pages[2]};
    const CliRun run = RunCliOnTerminal(args, true);
    EXPECT_EQ(run.exitCode, 0);
    const CliRun toFile = RunCli(args);
    ASSERT_EQ(toFile.OutLines().size(), 3u);
    std::string expected;
    for (const std::string& line : toFile.OutLines())
        expected += line + "\r\n"; // the terminal's newlines
    EXPECT_THAT(run.err, ::testing::StartsWith(expected));
    EXPECT_THAT(run.err.substr(std::min(expected.size(), run.err.size())),
                ::testing::MatchesRegex("linefinder-cli: 3 pages, 3 lines, [0-9]+\\.[0-9] s\r\n"));
}

// Without a terminal on stderr there is no summary either: a script's
// stderr holds only the pages' messages.
TEST_F(CliBatch, NoSummaryWhenStderrIsNotATerminal)
{
    const auto pages = MakeBatch(4);
    const CliRun run = RunCli({pages[0], pages[3]});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr("pages,")));
}

} // namespace
