// Outputs that never replace a page or each other: every name a page will
// write is claimed before it is read, in list order, by real file rather
// than spelling, whatever the number of jobs; line images are a set.

#include "CliProcess.h"
#include "FolderFiles.h"
#include "PageOutcomes.h"
#include "TempDir.h"
#include "ThreeLinesPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>

namespace {

namespace fs = std::filesystem;

// A page of three lines; a page file named *.tif is made of two such pages.
void MakePage(const TempDir& dir, const std::string& name)
{
    if (!name.ends_with(".tif")) {
        ThreeLines().Save(dir / name);
        return;
    }
    ThreeLines().Save(dir / "tif-page.bmp");
    const std::string command =
        "convert '" + (dir / "tif-page.bmp") + "' '" + (dir / "tif-page.bmp") + "' '" + (dir / name) + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fs::remove(dir / "tif-page.bmp");
}

struct ClashCase {
    const char* name;
    std::vector<std::string> args;  // before the pages
    std::vector<std::string> pages; // made as pages unless they exist
    std::vector<std::string> existing; // files holding "keep" before the run
    std::vector<std::pair<std::string, std::string>> links; // link -> target, made after `folders`
    std::vector<std::string> folders;
    std::vector<std::string> outcomes; // per line: "lines", "error: ..." or "warning: ..."
    std::vector<std::string> kept;     // the same bytes after the run as before
    std::vector<std::string> present = {};
    std::vector<std::string> absent = {};
};

class CliOutputClash : public ::testing::TestWithParam<ClashCase> {};

// Each case runs with one job and with four: the same lines, the same files.
TEST_P(CliOutputClash, NothingIsReplacedThatShouldNotBe)
{
    const ClashCase& c = GetParam();
    std::string firstOut;
    for (const std::string jobs : {"1", "4"}) {
        SCOPED_TRACE("--jobs " + jobs);
        TempDir dir;
        for (const std::string& folder : c.folders)
            fs::create_directories(dir / folder);
        for (const auto& [link, target] : c.links)
            fs::create_symlink(target, dir / link);
        MakeKeptFiles(dir, c.existing);
        for (const std::string& page : c.pages)
            if (!fs::exists(dir / page))
                MakePage(dir, page);
        std::map<std::string, std::string> before;
        for (const std::string& file : c.kept)
            before[file] = FileText(dir / file);

        std::vector<std::string> args = {"--jobs", jobs};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), c.pages.begin(), c.pages.end());
        const CliRun run = RunCli(args, {}, dir.Path());
        ASSERT_NO_FATAL_FAILURE(ExpectPageOutcomes(run, c.outcomes));
        for (const std::string& file : c.kept)
            EXPECT_TRUE(FileText(dir / file) == before[file]) << file << " was replaced";
        for (const std::string& file : c.present)
            EXPECT_TRUE(fs::exists(dir / file)) << file;
        for (const std::string& file : c.absent)
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir / file))) << file;
        for (const std::string& file : FilesUnder(dir.Path()))
            EXPECT_THAT(file, ::testing::Not(::testing::HasSubstr(".tmp"))) << "temporary left behind";
        if (firstOut.empty())
            firstOut = run.out;
        else
            EXPECT_EQ(run.out, firstOut) << "the results depend on the number of jobs";
    }
}

const std::string LongestName(251, 'a'); // with ".bmp" or ".png", 255 bytes

INSTANTIATE_TEST_SUITE_P(
    Faults, CliOutputClash,
    ::testing::Values(
        // An output of any kind, of any page of a multi-page file, never
        // replaces a page of the batch, even with --force.
        ClashCase{"PictureOfAPageOfAFileIsNotAnInput", {"--force", "--annotate", "."}, {"scan.tif", "scan-1.png"},
                  {}, {}, {},
                  {"error: Picture ./scan-1.png would replace the page scan-1.png", "lines",
                   "error: Picture ./scan-1.png would replace the page scan-1.png"},
                  {"scan-1.png"}, {"scan-2.png"}},
        ClashCase{"PageXmlOfAPageOfAFileIsNotAnInput", {"--force", "--page-xml", "."}, {"scan.tif", "scan-2.xml"},
                  {"scan-2.xml"}, {}, {},
                  {"lines", "error: PAGE XML file ./scan-2.xml would replace the page scan-2.xml",
                   "error: PAGE XML file ./scan-2.xml would replace the page scan-2.xml"},
                  {"scan-2.xml"}, {"scan-1.xml"}},
        ClashCase{"AltoOfAPageOfAFileIsNotAnInput", {"--force", "--alto", "."}, {"scan.tif", "scan-1.alto.xml"},
                  {"scan-1.alto.xml"}, {}, {},
                  {"error: ALTO file ./scan-1.alto.xml would replace the page scan-1.alto.xml", "lines",
                   "error: Bitmap image is not valid"},
                  {"scan-1.alto.xml"}, {"scan-2.alto.xml"}},
        // The hOCR of a file of several pages is one document, the first
        // page's to claim: refused, it refuses that page, and the others
        // write no document of their own.
        ClashCase{"HocrOfAFileIsNotAnInput", {"--force", "--hocr", "out"}, {"scan.tif", "out/scan.hocr"},
                  {"out/scan.hocr"}, {}, {},
                  {"error: hOCR file out/scan.hocr would replace the page out/scan.hocr", "lines",
                   "error: Bitmap image is not valid"},
                  {"out/scan.hocr"}, {}, {"out/scan-1.hocr", "out/scan-2.hocr"}},
        // Outputs of different kinds: the first in the list keeps the name,
        // the other page fails before it is read and writes nothing.
        ClashCase{"PictureIsNotAnEarlierPagesLineImage",
                  {"--exact", "--force", "--annotate", "out", "--crop-lines", "out"}, {"p.png", "p-002.png"}, {}, {},
                  {}, {"lines", "error: Picture out/p-002.png is already that of p.png"},
                  {}, {"out/p.png", "out/p-001.png", "out/p-002.png", "out/p-003.png"}, {"out/p-002-001.png"}},
        ClashCase{"LineImagesAreNotAnEarlierPagesPicture",
                  {"--force", "--annotate", "out", "--crop-lines", "out"}, {"p-002.png", "p.png"}, {}, {}, {},
                  {"lines", "error: Line image out/p-NNN.png is already that of p-002.png"},
                  {}, {"out/p-002.png", "out/p-002-001.png"}, {"out/p.png", "out/p-001.png"}},
        ClashCase{"PagesOfAFileAreNotAnEarlierPagesLineImages",
                  {"--exact", "--force", "--annotate", "out", "--crop-lines", "out"}, {"scan.bmp", "scan.tif"}, {},
                  {}, {}, {"lines", "lines", "lines"},
                  {}, {"out/scan-001.png", "out/scan-1.png", "out/scan-2-003.png"}},
        // Two spellings of one folder are one folder.
        ClashCase{"FoldersThatAreOneThroughALink", {"--page-xml", "out", "--alto", "same"}, {"a.alto.bmp", "a.bmp"},
                  {}, {{"same", "out"}}, {"out"},
                  {"lines", "error: ALTO file same/a.alto.xml is already that of a.alto.bmp"},
                  {}, {"out/a.alto.xml"}},
        // Line images are a set: a forced rerun leaves none of an earlier,
        // longer set; without --force one in the way refuses them all.
        ClashCase{"StaleLineImagesAreRemovedWithForce", {"--exact", "--force", "--crop-lines", "out"}, {"p.bmp"},
                  {"out/p-001.png", "out/p-002.png", "out/p-003.png", "out/p-004.png", "out/p-005.png",
                   "out/p-0060.png"},
                  {}, {}, {"lines"}, {"out/p-0060.png"}, {"out/p-001.png", "out/p-003.png"},
                  {"out/p-004.png", "out/p-005.png"}},
        ClashCase{"PartOfASetInTheWayRefusesTheSet", {"--exact", "--crop-lines", "out"}, {"p.bmp"}, {"out/p-003.png"},
                  {}, {}, {"warning: out/p-003.png already exists (--force overwrites it)"}, {"out/p-003.png"}, {},
                  {"out/p-001.png", "out/p-002.png"}},
        // Messages that say what happened.
        ClashCase{"OutputFolderIsADanglingLink", {"--force", "--annotate", "out"}, {"p.bmp"}, {},
                  {{"out", "nowhere"}}, {},
                  {"warning: Cannot write out/p.png: the folder out is a symbolic link to nowhere, which does not "
                   "exist"},
                  {}, {}, {"nowhere"}},
        ClashCase{"LongestNameIsWritten", {"--annotate", "out"}, {LongestName + ".bmp"}, {}, {}, {}, {"lines"}, {},
                  {"out/" + LongestName + ".png"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
