#include "LibraryFixtures.h"

#include <linefinder/linefinder.h>

#include "analysis/PageAnalysis.h"
#include "analysis/page/LayoutAnalysis.h"
#include "analysis/scan/ScanAnalysis.h"
#include "platform/graphics/codecs/PageImages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace libraryfixtures;

TEST(LibraryReadPages, GivesThePixelsAndTheIndexedInkOfTheFile)
{
    const std::vector<linefinder::Page> pages = linefinder::ReadPages(TestingBmp);
    ASSERT_EQ(pages.size(), 1u);
    const linefinder::Page& page = pages[0];
    EXPECT_EQ(page.width, 640);
    EXPECT_EQ(page.height, 480);
    EXPECT_EQ(page.fileName, TestingBmp);
    EXPECT_EQ(page.pixels.size(), std::size_t(640 * 480) * static_cast<std::size_t>(page.channels));

    // The ink is the analysis bytes of the decoded file, byte for byte.
    const auto file = FileBytes(TestingBmp);
    const std::vector<Image> images = DecodePageImages(file);
    const analysis::AnalysisBytes ink = analysis::InkBytes(images[0]);
    ASSERT_EQ(page.ink.size(), std::size_t(640 * 480));
    for (int y = 0; y < ink.Height(); ++y)
        ASSERT_TRUE(std::equal(ink.Row(y).begin(), ink.Row(y).end(), page.ink.begin() + y * 640)) << "row " << y;
    EXPECT_EQ(linefinder::InkBytes(page), page.ink);

    // The same from memory.
    const auto fromMemory = linefinder::ReadPages(file.data(), file.size(), "x.bmp");
    ASSERT_EQ(fromMemory.size(), 1u);
    EXPECT_EQ(fromMemory[0].pixels, page.pixels);
    EXPECT_EQ(fromMemory[0].fileName, "x.bmp");
}

TEST(LibraryFindLines, ExactLinesAreTheWindowsAnalysisInBothRegions)
{
    const auto file = FileBytes(TestingBmp);
    const Image image = DecodePageImages(file)[0];
    const linefinder::Page page = linefinder::ReadPages(TestingBmp)[0];
    for (const bool wholePage : {false, true}) {
        const analysis::PageAnalysis expected = analysis::AnalysePage(image, {10, wholePage});
        linefinder::Options options;
        options.method = linefinder::Method::Exact;
        options.wholePage = wholePage;
        const linefinder::PageLines found = linefinder::FindLines(page, options);
        EXPECT_EQ(found.method, linefinder::Method::Exact);
        EXPECT_EQ(found.ink, linefinder::InkRule::Exact);
        EXPECT_FALSE(found.skew);
        EXPECT_EQ(found.rowCounts, expected.rowCounts);
        EXPECT_EQ(found.dropped, expected.dropped);
        ASSERT_EQ(found.lines.size(), expected.lines.size());
        ASSERT_FALSE(found.lines.empty());
        for (std::size_t i = 0; i < found.lines.size(); ++i) {
            const linefinder::Line& line = found.lines[i];
            EXPECT_EQ(line.box, expected.lines[i]);
            EXPECT_FALSE(line.polygon);
            EXPECT_EQ(line.region, 0u);
        }
        // One text region holds every line; no print space is looked for.
        ASSERT_EQ(found.regions.size(), 1u);
        EXPECT_EQ(found.regions[0].kind, linefinder::RegionKind::Text);
        EXPECT_EQ(found.regions[0].lines.size(), found.lines.size());
        EXPECT_EQ(found.regions[0].lines.back(), found.lines.size() - 1);
        EXPECT_FALSE(found.printSpace);
        // Even on a clean page `auto` takes the page analysis.
        options.method = linefinder::Method::Auto;
        EXPECT_EQ(linefinder::FindLines(page, options).method, linefinder::Method::Scan);
    }
    // A page without lines has no region.
    const linefinder::Page blank{8, 8, 1, std::vector<std::uint8_t>(64, 255), {}, {}};
    EXPECT_TRUE(linefinder::FindLines(blank, {std::nullopt, linefinder::Method::Exact, true}).regions.empty());
}

TEST(LibraryFindLines, PagesOfOnesOwnFollowTheInkRule)
{
    // Near-white is ink; only 255 (grey) or white (RGB) is paper.
    linefinder::Page grey{4, 1, 1, {255, 254, 0, 255}, {}, {}};
    EXPECT_EQ(linefinder::InkBytes(grey), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    linefinder::Page rgb{3, 1, 3, {255, 255, 255, 255, 255, 254, 0, 0, 0}, {}, {}};
    EXPECT_EQ(linefinder::InkBytes(rgb), (std::vector<std::uint8_t>{255, 0, 0}));
    // Ink given wins over the pixels.
    rgb.ink = {7, 255, 255};
    EXPECT_EQ(linefinder::InkBytes(rgb), rgb.ink);
    EXPECT_TRUE(linefinder::IsInk(7));
    EXPECT_FALSE(linefinder::IsInk(255));

    // One ink row on an RGB page of its own is one line.
    linefinder::Page page{8, 6, 3, std::vector<std::uint8_t>(8 * 6 * 3, 255), {}, {}};
    for (int x = 2; x <= 5; ++x)
        page.pixels[static_cast<std::size_t>((3 * 8 + x) * 3)] = 10;
    const auto found = linefinder::FindLines(page, {0, linefinder::Method::Exact, true});
    ASSERT_EQ(found.lines.size(), 1u);
    EXPECT_EQ((std::array{found.lines[0].box.left, found.lines[0].box.top, found.lines[0].box.right, found.lines[0].box.bottom}),
              (std::array{2, 3, 5, 3}));
}

TEST(LibraryFindLines, SkewedGreyPageTakesThePageAnalysisWithPolygons)
{
    const linefinder::Page page = TurnedBars(2.0);
    const linefinder::PageLines found = linefinder::FindLines(page);
    EXPECT_EQ(found.method, linefinder::Method::Scan);
    ASSERT_TRUE(found.skew);
    EXPECT_NEAR(*found.skew, 2.0, 0.3);

    const page::PageResult expected =
        page::AnalysePage({page.pixels.data(), page.width, page.height, std::size_t(page.width)}, 0);
    EXPECT_EQ(found.ink, linefinder::InkRule::NormalisedOtsu);
    EXPECT_EQ(expected.ink, scan::InkRule::Normalised);
    ASSERT_EQ(found.lines.size(), 3u);
    ASSERT_EQ(expected.lines.size(), 3u);
    ASSERT_EQ(found.regions.size(), expected.regions.size());
    ASSERT_TRUE(found.printSpace);
    for (std::size_t i = 0; i < 3; ++i) {
        const linefinder::Line& line = found.lines[i];
        const scan::ScanLine& want = expected.lines[i].line;
        EXPECT_EQ(line.region, expected.lines[i].region);
        const linefinder::Box& region = found.regions[line.region].box;
        EXPECT_TRUE(line.box.left >= region.left && line.box.right <= region.right && line.box.top >= region.top &&
                    line.box.bottom <= region.bottom);
        EXPECT_EQ((std::array{line.box.left, line.box.top, line.box.right, line.box.bottom}),
                  (std::array{want.left, want.top, want.right, want.bottom}));
        ASSERT_TRUE(line.polygon);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ((std::array{(*line.polygon)[k].x, (*line.polygon)[k].y}),
                      (std::array{want.polygon[k].x, want.polygon[k].y}));
    }
}

TEST(LibraryFindLines, AutoAndThresholdsAreTheCommandLines)
{
    // A clean 640 x 480 region with three bars above a grey lower half: the
    // region the window analyses is clean, the whole page mostly grey.
    linefinder::Page page{640, 960, 1, std::vector<std::uint8_t>(640 * 960, 255), {}, "half.png"};
    std::fill(page.pixels.begin() + 640 * 480, page.pixels.end(), 200);
    for (int bar = 0; bar < 3; ++bar)
        for (int y = 100 + 22 * bar; y < 116 + 22 * bar; ++y) // 6 blank rows between bars
            std::fill_n(page.pixels.begin() + y * 640 + 100, 400, 40);
    linefinder::Options options;
    EXPECT_EQ(linefinder::FindLines(page, options).method, linefinder::Method::Scan);
    options.wholePage = true;
    EXPECT_EQ(linefinder::FindLines(page, options).method, linefinder::Method::Scan);
    options.method = linefinder::Method::Scan;
    EXPECT_EQ(linefinder::FindLines(page, options).method, linefinder::Method::Scan);
    options.method = linefinder::Method::Auto;

    // Without a threshold each analysis takes its own; one given holds for both.
    const scan::GreyView grey{page.pixels.data(), 640, 960, 640};
    const auto boxes = [](const linefinder::PageLines& found) {
        std::vector<std::array<int, 4>> out;
        for (const linefinder::Line& line : found.lines)
            out.push_back({line.box.left, line.box.top, line.box.right, line.box.bottom});
        return out;
    };
    const auto pageBoxes = [](const page::PageResult& found) {
        std::vector<std::array<int, 4>> out;
        for (const page::PageLine& line : found.lines)
            out.push_back({line.line.left, line.line.top, line.line.right, line.line.bottom});
        return out;
    };
    const std::vector<std::array<int, 4>> scanDefault = boxes(linefinder::FindLines(page, options));
    EXPECT_EQ(scanDefault, pageBoxes(page::AnalysePage(grey, 0)));
    EXPECT_EQ(scanDefault.size(), 3u);
    options.threshold = 10;
    EXPECT_EQ(boxes(linefinder::FindLines(page, options)), pageBoxes(page::AnalysePage(grey, 10)));
    EXPECT_EQ(linefinder::FindLines(page, options).lines.size(), 1u);
    options.method = linefinder::Method::Exact;
    options.wholePage = false;
    options.threshold = 5;
    EXPECT_EQ(linefinder::FindLines(page, options).lines.size(), 3u);
    options.threshold.reset();
    EXPECT_EQ(linefinder::FindLines(page, options).lines.size(), 1u);
}

TEST(LibraryLayout, FilesCarryTheLinesNameSizeInkAndSkew)
{
    const linefinder::PageLines found = linefinder::FindLines(TurnedBars(2.0));
    const std::string page = linefinder::ToPageXml(found);
    EXPECT_NE(page.find("imageFilename=\"bars.png\""), std::string::npos);
    EXPECT_NE(page.find("imageWidth=\"640\""), std::string::npos);
    EXPECT_NE(page.find("orientation="), std::string::npos);
    EXPECT_NE(page.find(linefinder::InkRuleName(found.ink)), std::string::npos);
    EXPECT_NE(linefinder::ToAlto(found).find("MeasurementUnit>pixel"), std::string::npos);
    const std::string hocr = linefinder::ToHocr(found);
    std::size_t spans = 0;
    for (std::size_t at = hocr.find("class=\"ocr_line\""); at != std::string::npos;
         at = hocr.find("class=\"ocr_line\"", at + 1))
        ++spans;
    EXPECT_EQ(spans, 3u);
}

TEST(LibraryErrors, AreTheUsersTexts)
{
    EXPECT_EQ(FailureOf([] { linefinder::ReadPages("/nonexistent/page.bmp"); }),
              "Cannot open file /nonexistent/page.bmp: No such file or directory");
    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_EQ(FailureOf([&] { linefinder::ReadPages(junk, sizeof junk); }), "Bitmap image is not valid");
    const linefinder::Page mismatched{10, 10, 1, std::vector<std::uint8_t>(99, 255), {}, {}};
    EXPECT_EQ(FailureOf([&] { linefinder::FindLines(mismatched); }), "Bitmap image is not valid");
    // The system's reason stays apart from the user's text.
    try {
        const std::uint8_t badBmp[] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        linefinder::ReadPages(badBmp, sizeof badBmp);
        FAIL() << "no failure";
    } catch (const linefinder::Error& e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
        EXPECT_FALSE(e.Reason().empty());
    }
    linefinder::Page badChannels{1, 1, 2, {255, 255}, {}, {}};
    EXPECT_EQ(FailureOf([&] { linefinder::InkBytes(badChannels); }), "Bitmap image is not valid");
    // An Error is a std::runtime_error with the same text.
    try {
        linefinder::ReadPages("/nonexistent/page.bmp");
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot open file /nonexistent/page.bmp: No such file or directory");
    }
}

// Each failure has its kind, whatever its text: programs tell them apart by
// it.
TEST(LibraryErrors, HaveTheirKinds)
{
    using linefinder::ErrorKind;
    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // A 24-bit BMP header of 70000 x 1 pixels, past the 65536 a side.
    const std::uint8_t wide[] = {'B', 'M', 54, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0x70, 0x11, 1, 0,
                                 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0};
    const linefinder::Page mismatched{10, 10, 1, std::vector<std::uint8_t>(99, 255), {}, {}};
    linefinder::PageReader reader;
    const struct {
        const char* what;
        std::function<void()> work;
        ErrorKind kind;
    } cases[] = {
        {"a missing file", [] { linefinder::ReadPages("/nonexistent/page.bmp"); }, ErrorKind::CannotOpen},
        {"a folder", [] { linefinder::ReadPages("/"); }, ErrorKind::CannotOpen},
        {"bytes of no format", [&] { linefinder::ReadPages(junk, sizeof junk); }, ErrorKind::InvalidImage},
        {"pixels that do not fill the page", [&] { linefinder::FindLines(mismatched); }, ErrorKind::InvalidImage},
        {"a page too wide", [&] { linefinder::ReadPages(wide, sizeof wide); }, ErrorKind::TooLarge},
        {"lines before a page is read", [&] { reader.FindLines(); }, ErrorKind::BadArgument},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindOf(c.work), c.kind) << c.what;
}

} // namespace
