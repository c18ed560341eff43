// Pages the loader must take in bounded time and memory, and the reasons it
// gives: it reads only what the header describes, reads FIFOs as streams and
// gives reasons beside its messages.

#include "CliChild.h"
#include "CliProcess.h"
#include "FolderFiles.h"
#include "TempDir.h"
#include "support/TestPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class CliLoaderFaults : public ::testing::Test {
protected:
    CliRun RunHere(const std::vector<std::string>& args) const { return RunCli(args, {}, dir.Path()); }
    TempDir dir;
};

// A valid page followed by padding up to 1 GB or 100 GB (sparse, so the
// test costs no disk): the same lines as the page alone, in little memory.
TEST_F(CliLoaderFaults, PaddedPageIsReadAsFarAsItsHeader)
{
    TestPage().Ink(10, 200, 30, 40).Save(dir / "page.bmp");
    const CliRun alone = RunHere({"page.bmp"});
    ASSERT_EQ(alone.exitCode, 0);
    for (const off_t size : {off_t{1} << 30, off_t{100} << 30}) {
        std::filesystem::copy_file(dir / "page.bmp", dir / "padded.bmp",
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(truncate((dir / "padded.bmp").c_str(), size), 0);
        ChildSetup setup;
        setup.dir = dir.Path();
        CliChild cli({"padded.bmp"}, setup);
        const std::string out = cli.ReadRest();
        EXPECT_EQ(cli.Wait(), 0) << cli.Err();
        EXPECT_EQ(out, "{\"file\":\"padded.bmp\"" + alone.out.substr(alone.out.find(",\"method\"")));
        EXPECT_LT(cli.PeakRssKb(), 64 * 1024) << size;
    }
}

// A header past the size limit fails with the loader's text, never with an
// internal exception name.
TEST_F(CliLoaderFaults, PageBeyondTheSizeLimitFailsInPlainWords)
{
    TestPage(8, 8).Save(dir / "small.bmp");
    std::string bytes = FileText(dir / "small.bmp");
    const std::int32_t huge = 200000;
    std::memcpy(bytes.data() + 18, &huge, 4); // biWidth
    std::memcpy(bytes.data() + 22, &huge, 4); // biHeight
    std::ofstream(dir / "huge.bmp", std::ios::binary) << bytes;
    const CliRun run = RunHere({"huge.bmp"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, HasSubstr("\"error\":"));
    EXPECT_THAT(run.out, Not(HasSubstr("std::")));
    EXPECT_THAT(run.out, Not(HasSubstr("bad_alloc")));
}

// A FIFO page is read as a stream: the same lines as the file it carries.
TEST_F(CliLoaderFaults, FifoPageIsReadAsAStream)
{
    std::signal(SIGPIPE, SIG_IGN);
    TestPage().Ink(10, 200, 30, 40).Save(dir / "page.bmp");
    const std::string bytes = FileText(dir / "page.bmp");
    ASSERT_EQ(mkfifo((dir / "fifo.bmp").c_str(), 0600), 0);
    std::thread writer([&] {
        const int fd = open((dir / "fifo.bmp").c_str(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = write(fd, bytes.data(), bytes.size());
            close(fd);
        }
    });
    const CliRun run = RunHere({"fifo.bmp", "page.bmp"});
    writer.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.OutLines();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_THAT(lines[0], HasSubstr(",\"lines\""));
    EXPECT_EQ(lines[0].substr(lines[0].find(",\"lines\"")), lines[1].substr(lines[1].find(",\"lines\"")));
}

// Each kind of failure with its texts: the JSON line and stderr carry the
// user's text (the system's reason after "Cannot open file"); --verbose adds
// the loader's reason on stderr where the text does not hold it, never in
// the JSON.
TEST_F(CliLoaderFaults, EachKindOfFailureHasItsTexts)
{
    std::filesystem::create_directory(dir / "folder");
    std::ofstream(dir / "junk.png") << "not an image";
    // A 24-bit BMP header of 200000 x 200000 pixels, past the size limit.
    TestPage(8, 8).Save(dir / "huge.bmp");
    std::string bytes = FileText(dir / "huge.bmp");
    const std::int32_t huge = 200000;
    std::memcpy(bytes.data() + 18, &huge, 4); // biWidth
    std::memcpy(bytes.data() + 22, &huge, 4); // biHeight
    std::ofstream(dir / "huge.bmp", std::ios::binary | std::ios::trunc) << bytes;
    const std::string tooLarge = "Page is too large: the limit is 268435456 pixels and 65536 pixels a side";
    const struct {
        std::string file;
        std::string text;
        std::string verboseText;
    } cases[] = {
        {"missing.bmp", "Cannot open file missing.bmp: No such file or directory",
         "Cannot open file missing.bmp: No such file or directory"},
        {"folder", "Cannot open file folder: Is a directory", "Cannot open file folder: Is a directory"},
        {"junk.png", "Bitmap image is not valid", "Bitmap image is not valid (not a known image format)"},
        {"huge.bmp", tooLarge, tooLarge + " (width 200000 x height 200000)"},
    };
    for (const auto& c : cases) {
        const std::string json = "{\"file\":\"" + c.file + "\",\"error\":\"" + c.text + "\"}\n";
        const CliRun plain = RunHere({c.file});
        EXPECT_EQ(plain.exitCode, 1) << c.file;
        EXPECT_EQ(plain.out, json);
        EXPECT_EQ(plain.err, "linefinder-cli: " + c.file + ": " + c.text + "\n");
        const CliRun verbose = RunHere({"--verbose", c.file});
        EXPECT_EQ(verbose.out, json);
        EXPECT_EQ(verbose.err, "linefinder-cli: " + c.file + ": " + c.verboseText + "\n");
    }

    std::ofstream(dir / "junk.bmp") << "BM not really a bitmap";
    const CliRun junk = RunHere({"--verbose", "junk.bmp"});
    EXPECT_EQ(junk.out, "{\"file\":\"junk.bmp\",\"error\":\"Bitmap image is not valid\"}\n");
    EXPECT_THAT(junk.err, ::testing::StartsWith("linefinder-cli: junk.bmp: Bitmap image is not valid ("));
    EXPECT_THAT(junk.err, ::testing::EndsWith(")\n"));
    EXPECT_EQ(RunHere({"junk.bmp"}).err, "linefinder-cli: junk.bmp: Bitmap image is not valid\n");
}

} // namespace
