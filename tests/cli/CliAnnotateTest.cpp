// --annotate: the picture of each page, its name, and what is never
// overwritten.

#include "CliProcess.h"
#include "PngFile.h"
#include "TempDir.h"
#include "support/TestPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using ::testing::HasSubstr;

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Blue = 0x0000FF;
constexpr std::uint32_t ButtonFace = 0xF0F0F0;
constexpr std::uint32_t Brick = 0xC03020;

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CliAnnotate : public ::testing::Test {
protected:
    // Runs in the test's folder, so that pages are named relative to it.
    // The window's analysis (--exact), whose pictures are the window's view.
    CliRun RunHere(std::vector<std::string> args) const
    {
        args.insert(args.begin(), "--exact");
        return RunCli(args, {}, dir.Path());
    }

    TempDir dir;
};

// Brick-red ink (palette index 100) in rows 50-59, columns 10-200, and a
// full row of black at row 300.
TestPage BrickAndRule()
{
    TestPage page;
    page.Colour(100, Brick).Ink(10, 201, 50, 60, 100).Ink(0, 640, 300, 301);
    return page;
}

TEST_F(CliAnnotate, ShowsThePageTheBoxesAndTheProfileAsTheWindowDoes)
{
    BrickAndRule().Save(dir / "page.bmp");
    const CliRun run = RunHere({"--annotate", "out", "page.bmp"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const PngFile png = ReadPng(dir / "out/page.png");
    ASSERT_EQ(png.width, 640 + 8 + 121);
    ASSERT_EQ(png.height, 480);

    // The page in its palette's colours, framed through the first and last
    // ink rows and columns.
    EXPECT_EQ(png.At(0, 0), White);
    EXPECT_EQ(png.At(15, 55), Brick);
    for (const auto& [x, y] : {std::pair{10, 50}, {200, 50}, {10, 59}, {200, 59}, {105, 50}, {10, 55}, {200, 55}})
        EXPECT_EQ(png.At(x, y), Blue) << x << "," << y;
    EXPECT_EQ(png.At(201, 55), White);
    EXPECT_EQ(png.At(105, 49), White);
    EXPECT_EQ(png.At(0, 300), Blue);
    EXPECT_EQ(png.At(639, 300), Blue);

    // The gap in the window's colour, then the panel.
    for (int y : {0, 55, 300, 479})
        for (int x = 640; x < 648; ++x)
            EXPECT_EQ(png.At(x, y), ButtonFace) << x << "," << y;
    // Row 300 holds the most ink: its bar covers panel columns 1 to 120.
    EXPECT_EQ(png.At(648, 300), White);
    EXPECT_EQ(png.At(649, 300), Black);
    EXPECT_EQ(png.At(768, 300), Black);
    // Row 55 holds 191 of 640: the bar ends at trunc(449 / 640 * 121) = 84,
    // so it covers panel columns 85 to 120.
    EXPECT_EQ(png.At(648 + 84, 55), White);
    EXPECT_EQ(png.At(648 + 85, 55), Black);
    // Rows without ink have no bar.
    EXPECT_EQ(png.At(768, 0), White);
    EXPECT_EQ(png.At(768, 479), White);
}

// As in the window, the overlay's transparent colour is its bottom-left
// pixel's: once a box passes through it, blue is transparent and the
// overlay's white hides the page.
TEST_F(CliAnnotate, BoxThroughTheBottomLeftPixelTurnsTheOverlayOpaque)
{
    TestPage page;
    page.Ink(40, 61, 100, 106).Ink(0, 51, 470, 480);
    page.Save(dir / "page.bmp");
    ASSERT_EQ(RunHere({"--annotate", ".", "page.bmp"}).exitCode, 0);
    const PngFile png = ReadPng(dir / "page.png");
    ASSERT_EQ(png.width, 769);
    EXPECT_EQ(png.At(50, 102), White); // ink hidden under the white overlay
    EXPECT_EQ(png.At(40, 100), Black); // the box is see-through: the page's ink shows
    EXPECT_EQ(png.At(0, 479), Black);
}

TEST_F(CliAnnotate, WholePageShowsEveryRowAndColumn)
{
    TestPage(700, 500).Ink(650, 700, 490, 496).Save(dir / "big.bmp");
    ASSERT_EQ(RunHere({"--whole-page", "--annotate", ".", "big.bmp"}).exitCode, 0);
    const PngFile png = ReadPng(dir / "big.png");
    ASSERT_EQ(png.width, 700 + 8 + 121);
    ASSERT_EQ(png.height, 500);
    EXPECT_EQ(png.At(650, 490), Blue);
    EXPECT_EQ(png.At(699, 495), Blue);
    EXPECT_EQ(png.At(700, 492), ButtonFace);
    EXPECT_EQ(png.At(709, 492), Black);
}

// The page's folders are mirrored under the annotation folder, so that pages
// of the same name in different folders keep their own pictures, and no
// name leads outside it.
TEST_F(CliAnnotate, PictureNamesMirrorThePagePaths)
{
    std::filesystem::create_directories(dir / "in/deep");
    const std::vector<std::pair<std::string, std::string>> names = {
        {"in/scan.v2.bmp", "out/in/scan.v2.png"},
        {"in/noext", "out/in/noext.png"},
        {"in/.hidden", "out/in/.hidden.png"},
        {"./in/deep/page.bmp", "out/in/deep/page.png"},
        {"in/deep/../deep/page.bmp", "out/in/deep/__/deep/page.png"},
        {dir / "in/scan.v2.bmp", "out" + dir.Path() + "/in/scan.v2.png"},
    };
    std::vector<std::string> args = {"--annotate", "out"};
    for (const auto& [page, picture] : names) {
        if (!std::filesystem::exists(dir / page) && page[0] != '/')
            TestPage().Ink(1, 2, 1, 2).Save(dir / page);
        args.push_back(page);
    }
    const CliRun run = RunHere(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const auto& [page, picture] : names)
        EXPECT_EQ(ReadPng(dir / picture).width, 769) << page;

    // Pages climbing out of their folder still get their picture inside it.
    const CliRun up = RunCli({"--exact", "--annotate", "../out", "../in/noext", "../../" + std::filesystem::path(dir.Path()).filename().string() + "/in/noext"}, {}, dir / "in");
    ASSERT_EQ(up.exitCode, 0) << up.err;
    EXPECT_EQ(ReadPng(dir / "out/__/in/noext.png").width, 769);
    EXPECT_EQ(ReadPng(dir / ("out/__/__/" + std::filesystem::path(dir.Path()).filename().string() + "/in/noext.png")).width, 769);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        const std::string path = entry.path().string();
        if (entry.path().extension() == ".png") {
            EXPECT_EQ(path.rfind(dir / "out/", 0), 0u) << path;
        }
    }
}

TEST_F(CliAnnotate, SameFileNameInOtherFoldersGetsItsOwnPicture)
{
    std::filesystem::create_directory(dir / "a");
    std::filesystem::create_directory(dir / "b");
    TestPage().Ink(0, 640, 10, 11).Save(dir / "a/page.bmp");
    TestPage().Ink(0, 640, 20, 21).Save(dir / "b/page.bmp");
    for (const std::string jobs : {"1", "2"}) {
        std::filesystem::remove_all(dir / "out");
        const CliRun run = RunHere({"--jobs", jobs, "--annotate", "out", "a/page.bmp", "b/page.bmp"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadPng(dir / "out/a/page.png").At(700, 10), Black);
        EXPECT_EQ(ReadPng(dir / "out/b/page.png").At(700, 20), Black);
        EXPECT_EQ(ReadPng(dir / "out/b/page.png").At(700, 10), White);
    }
}

TEST_F(CliAnnotate, SecondPageWithTheSameNameIsAnError)
{
    TestPage().Ink(0, 640, 10, 11).Save(dir / "page.bmp");
    TestPage().Ink(0, 640, 20, 21).Save(dir / "page.BMP");

    for (const std::string jobs : {"1", "2"}) {
        std::filesystem::remove_all(dir / "out");
        const CliRun run = RunHere({"--jobs", jobs, "--annotate", "out", "page.bmp", "page.BMP"});
        EXPECT_EQ(run.exitCode, 1);
        const auto lines = run.OutLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_THAT(lines[0], HasSubstr("\"lines\":"));
        const std::string message = "Picture out/page.png is already that of page.bmp";
        EXPECT_EQ(lines[1], "{\"file\":\"page.BMP\",\"error\":\"" + message + "\"}");
        EXPECT_EQ(run.err, "linefinder-cli: page.BMP: " + message + "\n");
        // The picture is the first page's.
        const PngFile png = ReadPng(dir / "out/page.png");
        ASSERT_EQ(png.width, 769);
        EXPECT_EQ(png.At(700, 10), Black);
    }
}

TEST_F(CliAnnotate, ExistingFileIsKeptUnlessForced)
{
    TestPage().Ink(0, 640, 10, 11).Save(dir / "page.bmp");
    std::ofstream(dir / "page.png") << "keep me";

    const CliRun kept = RunHere({"--annotate", ".", "page.bmp"});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.out, "{\"file\":\"page.bmp\",\"error\":\"./page.png already exists (--force overwrites it)\"}\n");
    EXPECT_EQ(Slurp(dir / "page.png"), "keep me");

    const CliRun forced = RunHere({"--annotate", ".", "--force", "page.bmp"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(ReadPng(dir / "page.png").width, 769);
}

// The page keeps its lines; the warning says why it has no picture.
TEST_F(CliAnnotate, UnwritableFolderWarnsOnEachPage)
{
    TestPage().Ink(0, 640, 10, 11).Save(dir / "page.bmp");
    std::ofstream(dir / "plain-file") << "not a folder";
    for (const std::string folder : {"plain-file", "plain-file/sub"}) {
        const CliRun run = RunHere({"--annotate", folder, "page.bmp", "page.bmp"});
        EXPECT_EQ(run.exitCode, 1);
        const auto lines = run.OutLines();
        ASSERT_EQ(lines.size(), 2u);
        const std::string warning = "Cannot write " + folder + "/page.png: Not a directory";
        EXPECT_EQ(lines[0], "{\"file\":\"page.bmp\",\"method\":\"exact\",\"regions\":[{\"kind\":\"text\",\"left\":0,"
                            "\"top\":10,\"right\":639,\"bottom\":10,\"lines\":[0]}],\"lines\":[{\"left\":0,\"top\":10,"
                            "\"right\":639,\"bottom\":10,\"region\":0}],\"warning\":\"" + warning + "\"}");
        EXPECT_THAT(lines[1], HasSubstr("is already that of"));
        EXPECT_THAT(run.err, HasSubstr("linefinder-cli: page.bmp: " + warning + "\n"));
    }
    EXPECT_EQ(Slurp(dir / "plain-file"), "not a folder");
}

TEST_F(CliAnnotate, EmptyFolderNameStopsBeforeAnyPage)
{
    TestPage().Save(dir / "page.bmp");
    const CliRun run = RunCli({"--annotate=", "page.bmp"}, {}, dir.Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "linefinder-cli: --annotate needs a folder\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "page.png"));
}

TEST_F(CliAnnotate, FailedPageHasNoPicture)
{
    const CliRun run = RunHere({"--annotate", ".", "missing.bmp"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.png"));
}

} // namespace
