// Faults around a batch, each checked by what the user sees and what is on
// disk afterwards: results that cannot be written, signals, pages that
// block, picture names that must not be written through, thread limits.

#include "CliChild.h"
#include "CliProcess.h"
#include "FolderFiles.h"
#include "PngFile.h"
#include "SmallDisk.h"
#include "TempDir.h"
#include "support/TestPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using nlohmann::json;
namespace fs = std::filesystem;

class CliFaults : public ::testing::Test {
protected:
    // Pages p0.bmp ... in the test's folder, each with one band of its own.
    std::vector<std::string> Pages(int count) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            std::string name = "p";
            name += std::to_string(i);
            names.push_back(name + ".bmp");
            TestPage().Ink(10, 300, 10 + i % 400, 14 + i % 400).Save(dir / names.back());
        }
        return names;
    }

    ChildSetup Here() const
    {
        ChildSetup setup;
        setup.dir = dir.Path();
        return setup;
    }

    // Pictures under `folder` are all complete, and no temporary file is
    // left beside them. Returns how many there are.
    std::size_t ExpectOnlyCompletePictures(const std::string& folder) const
    {
        const auto files = FilesUnder(folder);
        for (const std::string& name : files) {
            EXPECT_EQ(fs::path(name).extension(), ".png") << name;
            EXPECT_EQ(ReadPng(folder + "/" + name).width, 769) << name << " is not a whole picture";
        }
        return files.size();
    }

    TempDir dir;
};

// Every line is whole and is a page's result.
std::vector<json> ParseLines(const std::string& out)
{
    std::vector<json> lines;
    EXPECT_TRUE(out.empty() || out.back() == '\n') << "the stream ends inside a line: " << out;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        json object;
        EXPECT_NO_THROW(object = json::parse(line)) << line;
        lines.push_back(object);
    }
    return lines;
}

// ---- stdout that fails ----------------------------------------------------

struct StdoutFault {
    const char* name;
    std::string stdoutFile; // empty: a pipe
    bool ignoreSigpipe;
    int linesRead;          // before the test closes the pipe; -1: never closed
    const char* reason;
};

class CliStdoutFault : public CliFaults, public ::testing::WithParamInterface<StdoutFault> {};

INSTANTIATE_TEST_SUITE_P(
    FullOrClosed, CliStdoutFault,
    ::testing::Values(StdoutFault{"DevFull", "/dev/full", false, -1, "No space left on device"},
                      StdoutFault{"ClosedPipe", "", false, 0, "Broken pipe"},
                      StdoutFault{"ClosedPipeSigpipeIgnored", "", true, 0, "Broken pipe"},
                      StdoutFault{"BrokenMidway", "", false, 2, "Broken pipe"},
                      StdoutFault{"BrokenMidwaySigpipeIgnored", "", true, 2, "Broken pipe"}),
    [](const auto& info) { return std::string(info.param.name); });

// The failure is reported once, on stderr, and the batch stops there: with
// one job, no page after the one whose line was lost gets a picture.
TEST_P(CliStdoutFault, IsReportedAndStopsTheBatch)
{
    const StdoutFault& fault = GetParam();
    const int count = 40;
    std::vector<std::string> args = {"--jobs", "1", "--annotate", "out"};
    const auto pages = Pages(count);
    args.insert(args.end(), pages.begin(), pages.end());

    ChildSetup setup = Here();
    setup.stdoutFile = fault.stdoutFile;
    setup.ignoreSigpipe = fault.ignoreSigpipe;
    setup.pipeSize = 4096; // a few lines: the later ones cannot all fit
    CliChild cli(args, setup);
    std::string line;
    for (int i = 0; i < fault.linesRead; ++i)
        ASSERT_TRUE(cli.ReadLine(line));
    cli.CloseStdout();

    EXPECT_EQ(cli.Wait(), 1);
    EXPECT_EQ(cli.Err(), std::string("linefinder-cli: cannot write the results: ") + fault.reason + "\n");
    const std::size_t pictures = ExpectOnlyCompletePictures(dir / "out");
    if (fault.linesRead <= 0) {
        EXPECT_EQ(pictures, 1u); // the first page's, whose line could not go out
    } else {
        EXPECT_LT(pictures, static_cast<std::size_t>(count));
    }
}

// A file that fills while the results are written (a small disk, or a file
// size limit where a disk cannot be mounted): the lines before are on it
// whole, the one that did not fit is taken back, and the program stops
// with the error.
struct FullFile {
    const char* name;
    bool smallDisk; // else a file size limit
    const char* reason;
};

class CliFullFile : public CliFaults, public ::testing::WithParamInterface<FullFile> {};

INSTANTIATE_TEST_SUITE_P(Stdout, CliFullFile,
                         ::testing::Values(FullFile{"SmallDisk", true, "No space left on device"},
                                           FullFile{"FileSizeLimit", false, "File too large"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CliFullFile, EndsOnAWholeLine)
{
    const FullFile& full = GetParam();
    std::optional<SmallDisk> small;
    std::string folder = dir.Path();
    ChildSetup setup = Here();
    if (full.smallDisk) {
        small.emplace(dir / "disk", 8);
        if (!small->Problem().empty())
            GTEST_SKIP() << small->Problem();
        folder = small->Path();
    } else {
        setup.fileSizeLimit = 8 * 1024;
    }
    const auto pages = Pages(1);
    std::vector<std::string> args(200, pages[0]); // far more than 8 kB of results
    std::ofstream(folder + "/results"); // made empty, written by the child
    setup.stdoutFile = folder + "/results";
    CliChild cli(args, setup);
    EXPECT_EQ(cli.Wait(), 1);
    EXPECT_EQ(cli.Err(), std::string("linefinder-cli: cannot write the results: ") + full.reason + "\n");
    const CliRun whole = RunCli({pages[0]}, {}, dir.Path());
    const std::string written = FileText(folder + "/results");
    EXPECT_GT(written.size(), whole.out.size());
    EXPECT_EQ(written.size() % whole.out.size(), 0u) << "the results end inside a line";
    for (std::size_t at = 0; at + whole.out.size() <= written.size(); at += whole.out.size())
        EXPECT_EQ(written.substr(at, whole.out.size()), whole.out) << "line at byte " << at;
}

// With stdin and stdout closed, no file the program opens takes their
// place: the results go nowhere and the batch runs to its end.
TEST_F(CliFaults, ClosedStdinAndStdoutTakeNothingOfTheBatch)
{
    const auto pages = Pages(3);
    ChildSetup setup = Here();
    setup.closeStdinAndStdout = true;
    std::vector<std::string> args = {"--annotate", "out"};
    args.insert(args.end(), pages.begin(), pages.end());
    CliChild cli(args, setup);
    EXPECT_EQ(cli.Wait(), 0) << cli.Err();
    EXPECT_EQ(cli.Err(), "");
    EXPECT_EQ(ExpectOnlyCompletePictures(dir / "out"), 3u);
}

// ---- signals ----------------------------------------------------------------

struct StopCase {
    int signal;
    const char* jobs;
    int linesRead; // before the signal is sent
};

class CliStopSignal : public CliFaults, public ::testing::WithParamInterface<StopCase> {};

INSTANTIATE_TEST_SUITE_P(
    DuringABatch, CliStopSignal,
    ::testing::Values(StopCase{SIGINT, "1", 1}, StopCase{SIGINT, "1", 6}, StopCase{SIGINT, "2", 3},
                      StopCase{SIGINT, "2", 10}, StopCase{SIGTERM, "1", 4}, StopCase{SIGTERM, "2", 1},
                      StopCase{SIGTERM, "2", 10}),
    [](const auto& info) {
        return std::string(info.param.signal == SIGINT ? "Int" : "Term") + "Jobs" + info.param.jobs + "After" +
               std::to_string(info.param.linesRead);
    });

// Ten pages, then a FIFO nobody writes (the batch cannot end before the
// signal), then two more. The signal is sent once some results were read.
TEST_P(CliStopSignal, EndsOnAWholeLineWithNoPartPictures)
{
    const StopCase& stop = GetParam();
    auto pages = Pages(12);
    ASSERT_EQ(mkfifo((dir / "blocked.bmp").c_str(), 0600), 0);
    pages.insert(pages.begin() + 10, "blocked.bmp");
    std::vector<std::string> args = {"--jobs", stop.jobs, "--annotate", "out"};
    args.insert(args.end(), pages.begin(), pages.end());

    CliChild cli(args, Here());
    std::string first;
    for (int i = 0; i < stop.linesRead; ++i) {
        std::string line;
        ASSERT_TRUE(cli.ReadLine(line));
        first += line + "\n";
    }
    cli.Signal(stop.signal);
    const std::string out = first + cli.ReadRest();
    EXPECT_EQ(cli.Wait(), 128 + stop.signal);

    const auto lines = ParseLines(out);
    EXPECT_GE(lines.size(), static_cast<std::size_t>(stop.linesRead));
    EXPECT_LE(lines.size(), 10u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].value("file", ""), pages[i]);
        EXPECT_TRUE(lines[i].contains("lines")) << lines[i].dump();
        EXPECT_EQ(ReadPng(dir / ("out/p" + std::to_string(i) + ".png")).width, 769) << i;
    }
    ExpectOnlyCompletePictures(dir / "out");
}

// A stop while stdout's reader has stopped reading in the middle of a long
// line (--profile of a tall page into a small pipe): the line is finished
// if the reader takes it within about a second, else cut; a second signal
// ends the program at once. Never a hang.
struct StalledReader {
    const char* name;
    int signals;
    bool readerComesBack;
};

class CliStalledReader : public CliFaults, public ::testing::WithParamInterface<StalledReader> {};

INSTANTIATE_TEST_SUITE_P(Stop, CliStalledReader,
                         ::testing::Values(StalledReader{"NobodyReads", 1, false},
                                           StalledReader{"SecondSignal", 2, false},
                                           StalledReader{"ReaderComesBack", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CliStalledReader, NeverHangs)
{
    const StalledReader& reader = GetParam();
    {
        // 200 x 60,000, a band every 40 rows: a line of about 200 kB.
        std::ofstream tall(dir / "tall.pgm", std::ios::binary);
        tall << "P5 200 60000 255\n";
        const std::string ink = std::string(150, '\0') + std::string(50, '\xff'), blank(200, '\xff');
        for (int y = 0; y < 60000; ++y)
            tall << (y % 40 < 10 ? ink : blank);
    }
    ChildSetup setup = Here();
    setup.pipeSize = 4096;
    CliChild cli({"--profile", "--whole-page", "tall.pgm", "tall.pgm"}, setup);
    ASSERT_TRUE(cli.OutputWaiting(60000)) << "no result began";
    for (int i = 0; i < reader.signals; ++i)
        cli.Signal(SIGTERM);
    if (reader.readerComesBack) {
        const auto lines = ParseLines(cli.ReadRest());
        EXPECT_EQ(lines.size(), 1u);
    }
    EXPECT_EQ(cli.WaitAtMost(30), 128 + SIGTERM) << "-1: still running after 30 s";
}

// ---- pages that block -------------------------------------------------------

// The results before a FIFO page are delivered while nobody writes it; once
// the test writes it, the batch goes on.
TEST_F(CliFaults, FifoPageDoesNotHoldBackEarlierResults)
{
    std::signal(SIGPIPE, SIG_IGN); // the loader may close the FIFO before all is written
    TestPage().Ink(5, 50, 5, 9).Save(dir / "source.bmp");
    const std::string pageBytes = FileText(dir / "source.bmp");
    for (const std::string jobs : {"1", "2"}) {
        fs::remove(dir / "fifo.bmp");
        ASSERT_EQ(mkfifo((dir / "fifo.bmp").c_str(), 0600), 0);
        CliChild cli({"--jobs", jobs, "source.bmp", "source.bmp", "fifo.bmp", "source.bmp"}, Here());
        std::string line;
        ASSERT_TRUE(cli.ReadLine(line)) << jobs;
        EXPECT_THAT(line, HasSubstr("\"lines\":"));
        ASSERT_TRUE(cli.ReadLine(line)) << jobs;
        EXPECT_THAT(line, HasSubstr("\"lines\":"));

        std::thread writer([&] {
            const int fd = open((dir / "fifo.bmp").c_str(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t n = write(fd, pageBytes.data(), pageBytes.size());
                close(fd);
            }
        });
        const auto rest = ParseLines(cli.ReadRest());
        writer.join();
        const int status = cli.Wait();
        EXPECT_TRUE(status == 0 || status == 1) << status;
        ASSERT_EQ(rest.size(), 2u);
        EXPECT_EQ(rest[0].value("file", ""), "fifo.bmp");
        EXPECT_TRUE(rest[0].contains("lines") || rest[0].contains("error")) << rest[0].dump();
        EXPECT_EQ(rest[1].value("file", ""), "source.bmp");
        EXPECT_TRUE(rest[1].contains("lines"));
    }
}

// ---- pictures in the way ----------------------------------------------------

struct InTheWay {
    const char* name;
    bool force;
    // What the picture's name holds before the run; the page is page.bmp
    // and the picture out/page.png.
    void (*prepare)(const TempDir& dir);
    const char* outcome; // "picture", "error: <text>" or "warning: <text>"
};

void VictimLink(const TempDir& dir)
{
    std::ofstream(dir / "victim") << "victim";
    fs::create_symlink(dir / "victim", dir / "out/page.png");
}

void DanglingLink(const TempDir& dir) { fs::create_symlink(dir / "nowhere", dir / "out/page.png"); }
void Fifo(const TempDir& dir) { mkfifo((dir / "out/page.png").c_str(), 0600); }

void FolderInTheWay(const TempDir& dir)
{
    fs::create_directory(dir / "out/page.png");
    std::ofstream(dir / "out/page.png/keep") << "kept";
}

void OldPicture(const TempDir& dir) { std::ofstream(dir / "out/page.png") << "old picture"; }
void LinkToThePage(const TempDir& dir) { fs::create_hard_link(dir / "page.bmp", dir / "out/page.png"); }

class CliPictureInTheWay : public CliFaults, public ::testing::WithParamInterface<InTheWay> {};

INSTANTIATE_TEST_SUITE_P(
    Names, CliPictureInTheWay,
    ::testing::Values(
        InTheWay{"SymlinkForced", true, VictimLink, "picture"},
        InTheWay{"SymlinkKept", false, VictimLink, "error: out/page.png already exists (--force overwrites it)"},
        InTheWay{"DanglingSymlinkKept", false, DanglingLink,
                 "error: out/page.png already exists (--force overwrites it)"},
        InTheWay{"FifoForced", true, Fifo, "picture"},
        InTheWay{"OldPictureForced", true, OldPicture, "picture"},
        InTheWay{"FolderForced", true, FolderInTheWay, "warning: Cannot write out/page.png: Is a directory"},
        InTheWay{"PageItselfForced", true, LinkToThePage,
                 "error: Picture out/page.png would replace the page page.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

// A forced picture replaces the name, never what a link points to nor the
// page; what cannot be replaced stays as it was.
TEST_P(CliPictureInTheWay, IsReplacedOrKeptWhole)
{
    const InTheWay& way = GetParam();
    TestPage().Ink(0, 640, 10, 11).Save(dir / "page.bmp");
    const std::string page = FileText(dir / "page.bmp");
    fs::create_directory(dir / "out");
    way.prepare(dir);
    const auto before = fs::symlink_status(dir / "out/page.png").type();
    const std::string victimBefore = FileText(dir / "victim");

    std::vector<std::string> args = {"--annotate", "out", "page.bmp"};
    if (way.force)
        args.insert(args.begin(), "--force");
    CliChild cli(args, Here());
    const auto lines = ParseLines(cli.ReadRest());
    const int status = cli.Wait();
    ASSERT_EQ(lines.size(), 1u);

    const std::string outcome = way.outcome;
    if (outcome == "picture") {
        EXPECT_EQ(status, 0) << cli.Err();
        EXPECT_TRUE(lines[0].contains("lines"));
        EXPECT_EQ(fs::symlink_status(dir / "out/page.png").type(), fs::file_type::regular);
        EXPECT_EQ(ReadPng(dir / "out/page.png").width, 769);
    } else {
        EXPECT_EQ(status, 1);
        const bool warning = outcome.starts_with("warning: ");
        const std::string text = outcome.substr(outcome.find(' ') + 1);
        EXPECT_EQ(lines[0].value(warning ? "warning" : "error", ""), text) << lines[0].dump();
        EXPECT_EQ(lines[0].contains("lines"), warning);
        EXPECT_EQ(cli.Err(), "linefinder-cli: page.bmp: " + text + "\n");
        EXPECT_EQ(fs::symlink_status(dir / "out/page.png").type(), before);
    }
    EXPECT_EQ(FileText(dir / "page.bmp"), page);
    EXPECT_EQ(FileText(dir / "victim"), victimBefore);
    if (fs::is_directory(dir / "out/page.png")) {
        EXPECT_EQ(FileText(dir / "out/page.png/keep"), "kept");
    }
    for (const std::string& name : FilesUnder(dir / "out"))
        EXPECT_THAT(name, ::testing::Not(HasSubstr(".tmp"))) << "temporary left behind";
}

// The existing picture is noticed before the page is read: a page that
// would fail to load fails for its picture's name instead.
TEST_F(CliFaults, ExistingPictureIsRefusedBeforeThePageIsRead)
{
    std::ofstream(dir / "junk.bmp") << "not a bitmap";
    fs::create_directory(dir / "out");
    std::ofstream(dir / "out/junk.png") << "old";
    const CliRun run = RunCli({"--annotate", "out", "junk.bmp"}, {}, dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "{\"file\":\"junk.bmp\",\"error\":\"out/junk.png already exists (--force overwrites it)\"}\n");
    EXPECT_EQ(FileText(dir / "out/junk.png"), "old");
}

// A rewrite that fails for want of space keeps the old picture and the
// page's lines.
TEST_F(CliFaults, FailedRewriteKeepsTheOldPicture)
{
    const SmallDisk small(dir / "disk", 4);
    if (!small.Problem().empty())
        GTEST_SKIP() << small.Problem();
    const std::string& disk = small.Path();
    std::ofstream(disk + "/page.png") << "old picture";

    Pages(1);
    const CliRun run = RunCli({"--force", "--annotate", disk, "p0.bmp"}, {}, dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    const auto lines = ParseLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].contains("lines"));
    EXPECT_EQ(lines[0].value("warning", ""), "Cannot write " + disk + "/p0.png: No space left on device");
    EXPECT_EQ(FileText(disk + "/page.png"), "old picture");
    EXPECT_EQ(FilesUnder(disk), std::vector<std::string>{"page.png"});
}

// ---- threads ----------------------------------------------------------------

// More jobs than the system gives threads: the batch runs on what it can
// start, with the same results.
TEST_F(CliFaults, JobsBeyondWhatCanStartStillRunTheBatch)
{
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    std::vector<std::string> args = {"--profile"};
    const auto pages = Pages(20);
    args.insert(args.end(), pages.begin(), pages.end());
    auto withJobs = [&](const std::string& jobs) {
        auto all = args;
        all.insert(all.begin(), {"--jobs", jobs});
        return all;
    };
    const CliRun one = RunCli(withJobs("1"), {}, dir.Path());
    ASSERT_EQ(one.exitCode, 0) << one.err;

    const CliRun huge = RunCli(withJobs("2000000000"), {}, dir.Path());
    EXPECT_EQ(huge.exitCode, 0) << huge.err;
    EXPECT_TRUE(huge.out == one.out);

    ChildSetup limited = Here();
    limited.singleThread = true;
    CliChild cli(withJobs("8"), limited);
    const std::string out = cli.ReadRest();
    EXPECT_EQ(cli.Wait(), 0) << cli.Err();
    EXPECT_TRUE(out == one.out);
    EXPECT_EQ(cli.Err(), "");
}

} // namespace
