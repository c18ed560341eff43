// --page-xml, --alto, --hocr and --crop-lines: what each page writes beside
// its JSON line, how the files are named, and what is never overwritten.

#include "CliProcess.h"
#include "FolderFiles.h"
#include "PageOutcomes.h"
#include "PngFile.h"
#include "TempDir.h"
#include "ThreeLinesPage.h"
#include "cli/LineCropOutputs.h"
#include "cli/OutputPlan.h"
#include "layout/XmlDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <sstream>
#include <tuple>

namespace {

using layout_test::XmlDocument;
using layout_test::XmlSchema;
using nlohmann::json;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The white margin around the ink of a line image.
constexpr int Margin = 4;

// The three layout files are named from the page's stem, each with its own suffix, and are listed
// sorted.
TEST(CliOutputFiles, SamplePageFilesValidateAndHoldTheLinesOfItsJson)
{
    TempDir dir;
    std::filesystem::copy_file(LINEFINDER_SAMPLE_PAGE, dir / "testing.bmp");
    const CliRun run = RunCli({"--page-xml", "out", "--alto", "out", "--hocr", "out", "testing.bmp"}, {}, dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(FilesUnder(dir / "out"), ElementsAreArray({"testing.alto.xml", "testing.hocr", "testing.xml"}));
    const json report = json::parse(run.out);
    const json& lines = report.at("lines");
    ASSERT_FALSE(lines.empty());
    const json& first = lines.front();

    const XmlDocument page(FileText(dir / "out/testing.xml"));
    EXPECT_EQ(XmlSchema(LINEFINDER_LAYOUT_SCHEMAS "/pagecontent-2019-07-15.xsd").Problems(page), "");
    // The image name is relative to out/, the layout file's folder.
    EXPECT_EQ(page.Value("/pc:PcGts/pc:Page/@imageFilename"), "../testing.bmp") << "from out/ to the page";
    EXPECT_EQ(page.Count("//pc:TextLine"), lines.size());
    const std::string l = std::to_string(first.at("left").get<int>());
    const std::string t = std::to_string(first.at("top").get<int>());
    const std::string r = std::to_string(first.at("right").get<int>());
    const std::string b = std::to_string(first.at("bottom").get<int>());
    // The line's outline: its bounds are the line's box.
    std::istringstream points(page.Values("//pc:TextLine/pc:Coords/@points").front());
    // Points are "x,y" pairs separated by spaces. The char read swallows each comma, and the loop
    // ends when extraction fails.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN, x = 0, y = 0, corners = 0;
    for (char comma = 0; points >> x >> comma >> y; ++corners) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    EXPECT_GE(corners, 4);
    // The outline's bounds match the JSON box, whose right and bottom are inclusive.
    EXPECT_EQ(std::to_string(minX) + "," + std::to_string(minY) + " " + std::to_string(maxX) + "," + std::to_string(maxY),
              l + "," + t + " " + r + "," + b);

    const XmlDocument alto(FileText(dir / "out/testing.alto.xml"));
    EXPECT_EQ(XmlSchema(LINEFINDER_LAYOUT_SCHEMAS "/alto-4-4.xsd").Problems(alto), "");
    EXPECT_EQ(alto.Count("//alto:TextLine"), lines.size());
    // ALTO WIDTH counts pixels, so an inclusive box of left 10 and right 19 gives a width of 10.
    EXPECT_EQ(alto.Values("//alto:TextLine/@WIDTH").front(),
              std::to_string(first.at("right").get<int>() - first.at("left").get<int>() + 1));

    const XmlDocument hocr(FileText(dir / "out/testing.hocr"), XmlDocument::Parser::Html);
    EXPECT_EQ(hocr.Count("//meta[@name='ocr-system']"), 1u);
    EXPECT_EQ(hocr.Count("//meta[@name='ocr-capabilities']"), 1u);
    // hOCR boxes end one past the last pixel, so the line's right and bottom get 1 added, and the
    // page box is 0 0 640 480.
    EXPECT_THAT(hocr.Value("//*[@class='ocr_page']/@title"), HasSubstr("image \"../testing.bmp\"; bbox 0 0 640 480"));
    ASSERT_EQ(hocr.Count("//span[@class='ocr_line']"), lines.size());
    EXPECT_THAT(hocr.Values("//span[@class='ocr_line']/@title").front(),
                HasSubstr("bbox " + l + " " + t + " " + std::to_string(first.at("right").get<int>() + 1) + " "
                          + std::to_string(first.at("bottom").get<int>() + 1)));
}

// The image a layout file names, for each --image-path: from the layout
// file's folder by default, wherever the file and the page lie.
TEST(CliOutputFiles, LayoutFilesNameTheirImageAsAsked)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "scans/a");
    std::filesystem::create_directories(dir / "real/lay");
    // "lay" is a symlink, so a relative image name must be worked out from the layout file's real
    // folder, real/lay/..., not from the path as written.
    std::filesystem::create_directory_symlink(dir / "real/lay", dir / "lay");
    ThreeLines().Save(dir / "scans/a/kant.bmp");
    const std::string absolutePage = std::filesystem::canonical(dir / "scans/a/kant.bmp").string();
    struct Case {
        std::vector<std::string> args;
        std::string page;
        std::string layoutFile;
        std::string expected;
    };
    // The layout file mirrors the page's path under the folder. In the second case the file lies
    // in real/lay/scans/a, four levels below dir, so four ".." are needed, not the three the
    // written path "lay/scans/a" suggests. A ".." in the page path becomes "__" in the layout
    // path. The last case leaves expected empty and is checked only by equivalence.
    const Case cases[] = {
        {{"--page-xml", "lay"}, "kant.bmp", "lay/kant.xml", "../kant.bmp"},
        {{"--page-xml", "lay", "--image-path", "relative"}, "scans/a/kant.bmp", "lay/scans/a/kant.xml",
         "../../../../scans/a/kant.bmp"},
        {{"--page-xml", "scans/a/out"}, "scans/a/kant.bmp", "scans/a/out/scans/a/kant.xml", "../../../kant.bmp"},
        {{"--page-xml", "."}, "kant.bmp", "./kant.xml", "kant.bmp"},
        {{"--page-xml", "lay", "--image-path", "name"}, "scans/a/kant.bmp", "lay/scans/a/kant.xml", "kant.bmp"},
        {{"--page-xml", "lay", "--image-path", "absolute"}, "scans/a/kant.bmp", "lay/scans/a/kant.xml", absolutePage},
        {{"--page-xml", "lay", "--image-path", "given"}, "scans/a/../a/kant.bmp", "lay/scans/a/__/a/kant.xml",
         "scans/a/../a/kant.bmp"},
        // A page named by its absolute path: some way up and down again.
        {{"--page-xml", "lay", "--image-path", "relative"}, absolutePage,
         "lay" + absolutePage.substr(0, absolutePage.size() - 4) + ".xml", ""},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty layout folder, so a file left by an earlier case is not
        // found existing.
        std::filesystem::remove_all(dir / "real/lay");
        std::filesystem::create_directory(dir / "real/lay");
        // A bare "kant.bmp" is run from the page's own folder, and every other case from dir.
        const std::string cwd = c.page == "kant.bmp" ? (dir / "scans/a") : dir.Path();
        std::vector<std::string> args = c.args;
        args.push_back(c.page);
        const CliRun run = RunCli(args, {}, cwd);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string file = (std::filesystem::path(cwd) / c.layoutFile).string();
        const std::string named = XmlDocument(FileText(file)).Value("//pc:Page/@imageFilename");
        if (!c.expected.empty()) {
            EXPECT_EQ(named, c.expected) << c.layoutFile;
        }
        // The name leads to the page from the layout file's folder.
        const std::filesystem::path image(named);
        // Only "--image-path absolute" may give an absolute name.
        EXPECT_EQ(image.is_absolute(), c.args.back() == "absolute") << named;
        // "name" and "given" give the name without a folder, or as typed, so they need not lead to
        // the page from the layout file's folder.
        if (c.args.back() != "name" && c.args.back() != "given") {
            EXPECT_TRUE(std::filesystem::equivalent(
                image.is_absolute() ? image : std::filesystem::path(file).parent_path() / image, dir / "scans/a/kant.bmp"))
                << c.layoutFile;
        }
    }
    // An --image-path value outside the accepted set stops the run with exit code 2.
    const CliRun bad = RunCli({"--page-xml", "lay", "--image-path", "full", "x.bmp"}, {}, dir.Path());
    EXPECT_EQ(bad.exitCode, 2);
}

// Every kind of output at once, in one folder: each has its own name.
TEST(CliOutputFiles, EveryKindAtOnceBesideThePicture)
{
    TempDir dir;
    ThreeLines().Save(dir / "page.bmp");
    const CliRun run = RunCli({"--exact", "--annotate", "out", "--page-xml", "out", "--alto", "out", "--hocr", "out",
                               "--crop-lines", "out", "page.bmp"},
                              {}, dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(json::parse(run.out).at("lines").size(), 3u);
    // Each kind claims a name of its own in the same folder: page.png is the annotated picture and
    // page-NNN.png the line images.
    EXPECT_THAT(FilesUnder(dir / "out"),
                ElementsAreArray({"page-001.png", "page-002.png", "page-003.png", "page.alto.xml", "page.hocr",
                                  "page.png", "page.xml"}));
    EXPECT_EQ(ReadPng(dir / "out/page.png").width, 769);
}

// One image per line in reading order, each the line's box with the margin
// round it; names mirror the page's path as pictures do.
TEST(CliOutputFiles, LineImagesAreNumberedInReadingOrder)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "in");
    // The three lines and a last one of a single column of ink: each crop
    // is its line's ink plus the margin.
    TestPage page = ThreeLines();
    // The added ink is 1 pixel wide and 4 high, the fourth entry in sizes below.
    page.Ink(10, 11, 240, 244).Save(dir / "in/scan.v2.bmp");
    const CliRun run = RunCli({"--exact", "--crop-lines", "crops", "in/scan.v2.bmp"}, {}, dir.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Only the last suffix is dropped, so "scan.v2.bmp" gives "scan.v2-001.png", and the "in/"
    // folder is kept under crops.
    EXPECT_THAT(FilesUnder(dir / "crops"), ElementsAreArray({"in/scan.v2-001.png", "in/scan.v2-002.png",
                                                             "in/scan.v2-003.png", "in/scan.v2-004.png"}));
    const std::vector<std::pair<int, int>> sizes = {{280, 15}, {560, 30}, {380, 15}, {1, 4}};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The name is built as "-00" plus one digit, which holds only while there are fewer than
        // ten lines.
        const PngFile crop = ReadPng(dir / ("crops/in/scan.v2-00" + std::to_string(i + 1) + ".png"));
        EXPECT_EQ(crop.width, sizes[i].first + 2 * Margin) << i;
        EXPECT_EQ(crop.height, sizes[i].second + 2 * Margin) << i;
        // The corner lies in the white margin, and the pixel at (Margin, Margin) is the first
        // pixel of ink.
        EXPECT_EQ(crop.At(0, 0), 0xFFFFFFu) << i;
        EXPECT_EQ(crop.At(Margin, Margin), 0x000000u) << i;
    }

    const CliRun tiff = RunCli({"--exact", "--crop-lines", "tif", "--crop-format", "tif", "in/scan.v2.bmp"}, {}, dir.Path());
    ASSERT_EQ(tiff.exitCode, 0) << tiff.err;
    const auto files = FilesUnder(dir / "tif");
    EXPECT_THAT(files, ElementsAreArray({"in/scan.v2-001.tif", "in/scan.v2-002.tif", "in/scan.v2-003.tif",
                                         "in/scan.v2-004.tif"}));
    for (const std::string& file : files)
        EXPECT_EQ(FileText(dir / ("tif/" + file)).substr(0, 4), std::string("II*\0", 4)) << file;

    // A --crop-format value outside the accepted set stops the run with exit code 2.
    const CliRun bad = RunCli({"--crop-lines", "x", "--crop-format", "jpg", "in/scan.v2.bmp"}, {}, dir.Path());
    EXPECT_EQ(bad.exitCode, 2);
}

// The names each kind claims, and what happens when one is taken: as for
// pictures, a name claimed by an earlier page, or naming a page, fails the
// page before it is read; an existing file is kept unless --force; a file
// that cannot be written leaves the page its lines and a warning.
struct NameCase {
    // The case name is used as the test's name.
    const char* name;
    std::vector<std::string> args;       // before the pages
    std::vector<std::string> pages;      // made as pages unless they exist
    std::vector<std::string> existing;   // files holding "keep" before the run
    std::vector<std::string> outcomes;   // per page: "lines", "error: ..." or "warning: ..."
    std::vector<std::string> kept;       // still holding "keep" after the run
    std::vector<std::string> replaced = {}; // written over
};

class CliOutputNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CliOutputNames, BehaveAsPictures)
{
    const NameCase& c = GetParam();
    TempDir dir;
    // Files listed in existing are written first, each holding "keep".
    MakeKeptFiles(dir, c.existing);
    // A page that already exists, such as a kept file that is also listed as a page, is left as it
    // is, so that page is not a valid image.
    for (const std::string& page : c.pages)
        if (!std::filesystem::exists(dir / page))
            ThreeLines().Save(dir / page);
    // The window's analysis, whose lines of ThreeLines are known.
    std::vector<std::string> args = {"--exact"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), c.pages.begin(), c.pages.end());
    const CliRun run = RunCli(args, {}, dir.Path());
    // Each page's outcome is checked against the expected text, with 3 lines expected for a page
    // that yields lines.
    ASSERT_NO_FATAL_FAILURE(ExpectPageOutcomes(run, c.outcomes, 3));
    for (const std::string& file : c.kept)
        EXPECT_EQ(FileText(dir / file), "keep") << file;
    for (const std::string& file : c.replaced) {
        EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;
        EXPECT_NE(FileText(dir / file), "keep") << file;
    }
}

// page.BMP maps to the same output names as page.bmp, and the earlier page keeps the name even
// with two jobs. a.alto.bmp's PAGE XML, out/a.alto.xml, is also a.bmp's ALTO name. Line images
// claim their whole -NNN pattern. An existing file fails the page unless --force is given. A name
// that is one of the pages fails the page even with --force, while a line image that would replace
// a page only warns. A regular file used as a folder gives one warning per file, joined by "; ".
INSTANTIATE_TEST_SUITE_P(
    Kinds, CliOutputNames,
    ::testing::Values(
        NameCase{"SameNameTwice", {"--alto", "out", "--jobs", "2"}, {"page.bmp", "page.BMP"}, {},
                 {"lines", "error: ALTO file out/page.alto.xml is already that of page.bmp"}, {}},
        NameCase{"ClaimedByAnotherKind", {"--page-xml", "out", "--alto", "out"}, {"a.alto.bmp", "a.bmp"}, {},
                 {"lines", "error: ALTO file out/a.alto.xml is already that of a.alto.bmp"}, {}},
        NameCase{"LineImagesOfTheSameName", {"--crop-lines", "out"}, {"page.bmp", "page.BMP"}, {},
                 {"lines", "error: Line image out/page-NNN.png is already that of page.bmp"}, {}},
        NameCase{"ExistingKept", {"--annotate", "out", "--hocr", "out"}, {"page.bmp"}, {"out/page.hocr"},
                 {"error: out/page.hocr already exists (--force overwrites it)"}, {"out/page.hocr"}},
        NameCase{"ExistingLineImageKept", {"--crop-lines", "out"}, {"page.bmp"}, {"out/page-001.png"},
                 {"error: out/page-001.png already exists (--force overwrites it)"}, {"out/page-001.png"}},
        NameCase{"ExistingForced", {"--force", "--page-xml", "out", "--crop-lines", "out"}, {"page.bmp"},
                 {"out/page.xml", "out/page-002.png"}, {"lines"}, {}, {"out/page.xml", "out/page-002.png"}},
        NameCase{"WouldReplaceAPage", {"--force", "--page-xml", "."}, {"page.bmp", "page.xml"}, {"page.xml"},
                 {"error: PAGE XML file ./page.xml would replace the page page.xml",
                  "error: PAGE XML file ./page.xml would replace the page page.xml"},
                 {"page.xml"}},
        NameCase{"LineImageWouldReplaceAPage", {"--force", "--crop-lines", "."}, {"page.bmp", "page-002.png"},
                 {"page-002.png"},
                 {"warning: Line image ./page-002.png would replace the page page-002.png",
                  "error: Bitmap image is not valid"},
                 {"page-002.png"}},
        NameCase{"UnwritableFolderWarnsPerFile", {"--hocr", "file", "--crop-lines", "file/sub"}, {"page.bmp"},
                 {"file"},
                 {"warning: Cannot write file/page.hocr: Not a directory; "
                  "Cannot write file/sub/page-001.png: Not a directory"},
                 {"file"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pages of a file of several get "-<N>" before the suffix; line images
// count on past 999 with more digits.
TEST(CliOutputFiles, NamesOfPagesAndLines)
{
    using cli::OutputKind;
    // Page 0 stands for a file holding one page and adds no number. Page N puts "-N" before the
    // kind's whole suffix, such as ".alto.xml" or "-NNN.png".
    const std::vector<std::tuple<OutputKind, std::string, int, std::string>> cases = {
        {OutputKind::PageXml, "out/scan.v2.xml", 0, "out/scan.v2.xml"},
        {OutputKind::PageXml, "out/scan.v2.xml", 3, "out/scan.v2-3.xml"},
        {OutputKind::Alto, "out/scan.alto.xml", 12, "out/scan-12.alto.xml"},
        {OutputKind::Hocr, "out/scan.hocr", 1, "out/scan-1.hocr"},
        {OutputKind::LineImages, "out/scan-NNN.png", 2, "out/scan-2-NNN.png"},
    };
    for (const auto& [kind, path, page, expected] : cases)
        EXPECT_EQ(cli::PathOfPage(path, cli::SuffixOf(kind, cli::CropFormat::Png), page), expected);
    // The line index counts from 0 and is shown counting from 1 with at least three digits, so 998
    // gives 999 and 999 gives 1000.
    EXPECT_EQ(cli::LineImagePath("out/a.b-NNN.tif", 0), "out/a.b-001.tif");
    EXPECT_EQ(cli::LineImagePath("out/a.b-NNN.tif", 998), "out/a.b-999.tif");
    EXPECT_EQ(cli::LineImagePath("out/a.b-NNN.tif", 999), "out/a.b-1000.tif");
}

TEST(CliOutputFiles, EmptyFolderNameStopsBeforeAnyPage)
{
    for (const std::string option : {"--page-xml", "--alto", "--hocr", "--crop-lines"}) {
        // An empty value after "=" stops the run before any page, so page.bmp need not exist.
        const CliRun run = RunCli({option + "=", "page.bmp"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "linefinder-cli: " + option + " needs a folder\n");
    }
}

} // namespace
