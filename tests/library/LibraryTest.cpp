#include "LibraryFixtures.h"

#include <linefinder/linefinder.h>

#include "SampleText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace libraryfixtures;

TEST(LibraryReadPages, GivesThePixelsAndTheIndexedInkOfTheFile)
{
    const std::vector<linefinder::Page> pages = linefinder::ReadPages(TestingBmp);
    ASSERT_EQ(pages.size(), 1u);
    const linefinder::Page& page = pages[0];
    EXPECT_EQ(page.image.width, 640);
    EXPECT_EQ(page.image.height, 480);
    EXPECT_EQ(page.fileName, TestingBmp);
    EXPECT_EQ(page.image.format, linefinder::PixelFormat::Indexed8);
    EXPECT_EQ(page.image.palette.size(), 256u);

    // The pixels and the ink are the file's palette indices as stored: an
    // uncompressed 8-bit BMP, its pixels from byte 1078 (14 + 40 header
    // bytes, 256 colours), in rows of 640 bytes bottom row first.
    const auto file = FileBytes(TestingBmp);
    ASSERT_EQ(file.size(), 1078u + 640u * 480u);
    const std::vector<std::uint8_t> ink = linefinder::InkBytes(page.image);
    ASSERT_EQ(ink.size(), std::size_t(640 * 480));
    for (int y = 0; y < 480; ++y) {
        const auto stored = file.begin() + 1078 + (479 - y) * 640;
        ASSERT_TRUE(std::equal(stored, stored + 640, page.image.Row(y).begin())) << "row " << y;
        ASSERT_TRUE(std::equal(stored, stored + 640, ink.begin() + y * 640)) << "row " << y;
    }

    // The same from memory.
    const auto fromMemory = linefinder::ReadPages(file.data(), file.size(), "x.bmp");
    ASSERT_EQ(fromMemory.size(), 1u);
    EXPECT_EQ(fromMemory[0].image.bytes, page.image.bytes);
    EXPECT_EQ(fromMemory[0].fileName, "x.bmp");
}

// The sample page's bands as its text was drawn (tools/make_sample_page):
// a block whose lines leave fewer blank rows between them than the
// threshold of 10 (its pitch less the text's pixel size) is one band, each
// line of a block set wider a band of its own. A band's rows run from
// about a pixel size above its first baseline to its last baseline's
// descenders, from the block's left edge.
struct DrawnBand {
    const TextBlock* block;
    int firstBaseline;
    int lastBaseline;
};

std::vector<DrawnBand> SampleBands(int threshold)
{
    std::vector<DrawnBand> bands;
    for (const TextBlock& block : SampleText()) {
        const int lastBaseline = block.firstBaseline + block.pitch * static_cast<int>(block.lines.size() - 1);
        if (block.pitch - block.pixelSize < threshold)
            bands.push_back({&block, block.firstBaseline, lastBaseline});
        else
            for (int baseline = block.firstBaseline; baseline <= lastBaseline; baseline += block.pitch)
                bands.push_back({&block, baseline, baseline});
    }
    return bands;
}

// What makes a set of boxes the exact analysis's bands of `ink` (every byte
// but 255 ink) with `threshold`: each box's first and last rows and columns
// hold ink, its rows hold none outside its columns nor a run of more than
// `threshold` blank rows, and the rows between boxes, above the first and
// below the last are blank, more than `threshold` of them between two.
void ExpectBandsOfInk(const std::vector<std::uint8_t>& ink, int width, int height, int threshold,
                      const std::vector<linefinder::Line>& lines)
{
    const auto at = [&](int x, int y) { return ink[static_cast<std::size_t>(y * width + x)] != 255; };
    const auto rowInk = [&](int y, int from, int to) {
        for (int x = from; x <= to; ++x)
            if (at(x, y))
                return true;
        return false;
    };
    const auto columnInk = [&](int x, int from, int to) {
        for (int y = from; y <= to; ++y)
            if (at(x, y))
                return true;
        return false;
    };
    int blankFrom = 0; // the first row after the previous band
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const linefinder::Box& box = lines[i].box;
        SCOPED_TRACE("line " + std::to_string(i));
        for (int y = blankFrom; y < box.top; ++y)
            ASSERT_FALSE(rowInk(y, 0, width - 1)) << "row " << y << " above the band";
        if (i > 0) {
            EXPECT_GT(box.top - blankFrom, threshold) << "blank rows between bands";
        }
        EXPECT_TRUE(rowInk(box.top, box.left, box.right));
        EXPECT_TRUE(rowInk(box.bottom, box.left, box.right));
        EXPECT_TRUE(columnInk(box.left, box.top, box.bottom));
        EXPECT_TRUE(columnInk(box.right, box.top, box.bottom));
        int blankRun = 0;
        for (int y = box.top; y <= box.bottom; ++y) {
            ASSERT_FALSE(box.left > 0 && rowInk(y, 0, box.left - 1)) << "ink left of the band, row " << y;
            ASSERT_FALSE(box.right < width - 1 && rowInk(y, box.right + 1, width - 1))
                << "ink right of the band, row " << y;
            blankRun = rowInk(y, box.left, box.right) ? 0 : blankRun + 1;
            ASSERT_LE(blankRun, threshold) << "row " << y;
        }
        blankFrom = box.bottom + 1;
    }
    for (int y = blankFrom; y < height; ++y)
        ASSERT_FALSE(rowInk(y, 0, width - 1)) << "row " << y << " below the last band";
}

TEST(LibraryFindLines, ExactLinesAreTheBandsOfTheDrawnTextInBothRegions)
{
    const linefinder::Page page = linefinder::ReadPages(TestingBmp)[0];
    const std::vector<std::uint8_t> ink = linefinder::InkBytes(page.image);
    const std::vector<DrawnBand> drawn = SampleBands(10);
    ASSERT_EQ(drawn.size(), 8u) << "title, close block, three wide lines, edge block, grey note, last block";
    for (const bool wholePage : {false, true}) {
        SCOPED_TRACE(wholePage ? "whole page" : "window's region");
        linefinder::Options options;
        options.method = linefinder::Method::Exact;
        options.wholePage = wholePage;
        const linefinder::PageLines found = linefinder::FindLines(page, options);
        EXPECT_EQ(found.method, linefinder::Method::Exact);
        EXPECT_EQ(found.ink, linefinder::InkRule::Exact);
        EXPECT_FALSE(found.skew);
        EXPECT_FALSE(found.dropped);

        // The row profile: each row's ink pixels.
        ASSERT_EQ(found.rowCounts.size(), 480u);
        for (int y = 0; y < 480; ++y)
            ASSERT_EQ(found.rowCounts[static_cast<std::size_t>(y)],
                      std::count_if(ink.begin() + y * 640, ink.begin() + (y + 1) * 640,
                                    [](std::uint8_t byte) { return byte != 255; }))
                << "row " << y;

        ASSERT_EQ(found.lines.size(), drawn.size());
        ExpectBandsOfInk(ink, 640, 480, 10, found.lines);
        for (std::size_t i = 0; i < found.lines.size(); ++i) {
            const linefinder::Line& line = found.lines[i];
            const TextBlock& block = *drawn[i].block;
            SCOPED_TRACE("line " + std::to_string(i) + ": " + block.lines.front());
            EXPECT_GE(line.box.top, drawn[i].firstBaseline - block.pixelSize);
            EXPECT_LE(line.box.top, drawn[i].firstBaseline - block.pixelSize / 2);
            EXPECT_GE(line.box.bottom, drawn[i].lastBaseline - 1);
            EXPECT_LE(line.box.bottom, drawn[i].lastBaseline + block.pixelSize / 3);
            if (block.left == 0) {
                EXPECT_EQ(line.box.left, 0) << "a line at the page's edge begins there";
            } else {
                EXPECT_LE(std::abs(line.box.left - block.left), 2);
            }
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
    const linefinder::Page blank{ByteImage(8, 8, 255), {}};
    EXPECT_TRUE(linefinder::FindLines(blank, {std::nullopt, linefinder::Method::Exact, true}).regions.empty());
}

TEST(LibraryFindLines, PagesOfOnesOwnFollowTheInkRule)
{
    // Near-white is ink; only 255 (grey) or white (RGB) is paper; an 8-bit
    // indexed page's indices are its ink bytes whatever their colours.
    const std::uint8_t greyBytes[] = {255, 254, 0, 255};
    EXPECT_EQ(linefinder::InkBytes({linefinder::PixelFormat::Grey8, 4, 1, 4, greyBytes, {}, nullptr}),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    const std::uint8_t rgbBytes[] = {255, 255, 255, 255, 255, 254, 0, 0, 0};
    EXPECT_EQ(linefinder::InkBytes({linefinder::PixelFormat::Rgb24, 3, 1, 9, rgbBytes, {}, nullptr}),
              (std::vector<std::uint8_t>{255, 0, 0}));
    const std::uint8_t indices[] = {7, 255, 0};
    const std::uint32_t palette[256] = {0xFFFFFFFFu};
    EXPECT_EQ(linefinder::InkBytes({linefinder::PixelFormat::Indexed8, 3, 1, 3, indices, palette, nullptr}),
              (std::vector<std::uint8_t>{7, 255, 0}));
    EXPECT_TRUE(linefinder::IsInk(7));
    EXPECT_FALSE(linefinder::IsInk(255));
    EXPECT_EQ(FailureOf([&] { linefinder::InkBytes({linefinder::PixelFormat::Grey8, 4, 1, 3, greyBytes, {}, nullptr}); }),
              "Bitmap image is not valid");

    // One ink row on a page of its own in packed R, G, B is one line.
    linefinder::Page page{ByteImage(8 * 3, 6, 255), {}};
    page.image.format = linefinder::PixelFormat::Rgb24;
    page.image.width = 8;
    for (int x = 2; x <= 5; ++x)
        ByteAt(page.image, 3 * x, 3) = 10;
    const auto found = linefinder::FindLines(page, {0, linefinder::Method::Exact, true});
    ASSERT_EQ(found.lines.size(), 1u);
    EXPECT_EQ(Edges(found.lines[0].box), (std::array{2, 3, 5, 3}));
}

// The bars as drawn: each line's box within a pixel of the pixels its bar
// covers, its polygon's corners within 1.5 pixels of the bar's corners (the
// analysis finds them on the page reduced by two).
TEST(LibraryFindLines, SkewedGreyPageTakesThePageAnalysisWithPolygons)
{
    const linefinder::Page page = TurnedBars(2.0);
    const linefinder::PageLines found = linefinder::FindLines(page);
    EXPECT_EQ(found.method, linefinder::Method::Scan);
    ASSERT_TRUE(found.skew);
    EXPECT_NEAR(*found.skew, 2.0, 0.3);
    EXPECT_EQ(found.ink, linefinder::InkRule::NormalisedOtsu);
    ASSERT_EQ(found.lines.size(), 3u);
    ASSERT_EQ(found.regions.size(), 1u);
    ASSERT_TRUE(found.printSpace);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("bar " + std::to_string(i));
        const linefinder::Line& line = found.lines[i];
        EXPECT_EQ(line.region, 0u);
        const linefinder::Box& region = found.regions[line.region].box;
        EXPECT_TRUE(line.box.left >= region.left && line.box.right <= region.right && line.box.top >= region.top &&
                    line.box.bottom <= region.bottom);
        const std::array<int, 4> box = Edges(line.box), bar = Edges(TurnedBarBox(2.0, static_cast<int>(i)));
        for (std::size_t side = 0; side < 4; ++side)
            EXPECT_LE(std::abs(box[side] - bar[side]), 1) << "side " << side;
        ASSERT_TRUE(line.polygon);
        const auto corners = TurnedBarCorners(2.0, static_cast<int>(i));
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR((*line.polygon)[k].x, corners[k][0], 1.5) << "corner " << k;
            EXPECT_NEAR((*line.polygon)[k].y, corners[k][1], 1.5) << "corner " << k;
        }
    }
}

TEST(LibraryFindLines, AutoAndThresholdsAreTheCommandLines)
{
    // A clean 640 x 480 region with three bars above a grey lower half: the
    // region the window analyses is clean, the whole page mostly grey.
    linefinder::Page page{ByteImage(640, 960, 255), "half.png"};
    std::fill(page.image.bytes.begin() + 640 * 480, page.image.bytes.end(), 200);
    for (int bar = 0; bar < 3; ++bar)
        for (int y = 100 + 22 * bar; y < 116 + 22 * bar; ++y) // 6 blank rows between bars
            std::fill_n(page.image.bytes.begin() + y * 640 + 100, 400, 40);
    linefinder::Options options;
    EXPECT_EQ(linefinder::FindLines(page, options).method, linefinder::Method::Scan);
    options.wholePage = true;
    EXPECT_EQ(linefinder::FindLines(page, options).method, linefinder::Method::Scan);
    options.method = linefinder::Method::Scan;
    EXPECT_EQ(linefinder::FindLines(page, options).method, linefinder::Method::Scan);
    options.method = linefinder::Method::Auto;

    // Without a threshold each analysis takes its own; one given holds for
    // both. The page analysis's own (0) keeps the bars apart, 10 bridges
    // their 6 blank rows.
    const std::vector<std::array<int, 4>> bars = {{100, 100, 499, 115}, {100, 122, 499, 137}, {100, 144, 499, 159}};
    EXPECT_EQ(Boxes(linefinder::FindLines(page, options)), bars);
    options.threshold = 10;
    EXPECT_EQ(Boxes(linefinder::FindLines(page, options)), (std::vector<std::array<int, 4>>{{100, 100, 499, 159}}));
    options.method = linefinder::Method::Exact;
    options.wholePage = false;
    options.threshold = 5;
    EXPECT_EQ(Boxes(linefinder::FindLines(page, options)), bars);
    options.threshold.reset();
    EXPECT_EQ(Boxes(linefinder::FindLines(page, options)), (std::vector<std::array<int, 4>>{{100, 100, 499, 159}}));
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
    linefinder::Page mismatched{ByteImage(10, 10, 255), {}};
    mismatched.image.bytes.resize(99);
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
    // A row of four bytes a pixel in a stride of one.
    const linefinder::Image shortRows = ByteImage(1, 1, 255, linefinder::PixelFormat::Rgb32);
    EXPECT_EQ(FailureOf([&] { linefinder::InkBytes(shortRows); }), "Bitmap image is not valid");
    // An Error is a std::runtime_error with the same text.
    try {
        linefinder::ReadPages("/nonexistent/page.bmp");
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot open file /nonexistent/page.bmp: No such file or directory");
    }
}

// Each failure has its kind and its text, built from its parts: programs
// tell failures apart by the kind and read the file and the system's reason
// as fields, never out of the text.
TEST(LibraryErrors, HaveTheirKindsTextsAndParts)
{
    using linefinder::ErrorKind;
    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // A 24-bit BMP header of 70000 x 1 pixels, past the 65536 a side.
    const std::uint8_t wide[] = {'B', 'M', 54, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0x70, 0x11, 1, 0,
                                 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0};
    linefinder::Page mismatched{ByteImage(10, 10, 255), {}};
    mismatched.image.bytes.resize(99);
    linefinder::PageReader reader;
    const struct {
        const char* what;
        std::function<void()> work;
        ErrorKind kind;
        std::string text;
        std::string file;
        std::string systemReason;
    } cases[] = {
        {"a missing file", [] { linefinder::ReadPages("/nonexistent/page.bmp"); }, ErrorKind::CannotOpen,
         "Cannot open file /nonexistent/page.bmp: No such file or directory", "/nonexistent/page.bmp",
         "No such file or directory"},
        {"a folder", [] { linefinder::ReadPages("/"); }, ErrorKind::CannotOpen, "Cannot open file /: Is a directory",
         "/", "Is a directory"},
        {"a missing file for the reader", [&] { reader.Open("/nonexistent/b.png"); }, ErrorKind::CannotOpen,
         "Cannot open file /nonexistent/b.png: No such file or directory", "/nonexistent/b.png",
         "No such file or directory"},
        {"bytes of no format", [&] { linefinder::ReadPages(junk, sizeof junk); }, ErrorKind::InvalidImage,
         "Bitmap image is not valid", "", ""},
        {"pixels that do not fill the page", [&] { linefinder::FindLines(mismatched); }, ErrorKind::InvalidImage,
         "Bitmap image is not valid", "", ""},
        {"a page too wide", [&] { linefinder::ReadPages(wide, sizeof wide); }, ErrorKind::TooLarge,
         "Page is too large: the limit is 268435456 pixels and 65536 pixels a side", "", ""},
        {"lines before a page is read", [&] { reader.FindLines(); }, ErrorKind::BadArgument, "No page has been read",
         "", ""},
    };
    for (const auto& c : cases) {
        try {
            c.work();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const linefinder::Error& e) {
            EXPECT_EQ(e.Kind(), c.kind) << c.what;
            EXPECT_EQ(e.what(), c.text) << c.what;
            EXPECT_EQ(e.File(), c.file) << c.what;
            EXPECT_EQ(e.SystemReason(), c.systemReason) << c.what;
            // The system's reason is in the text, so Reason() does not repeat it.
            if (!c.systemReason.empty()) {
                EXPECT_EQ(e.Reason(), "") << c.what;
            }
        }
    }
}

} // namespace
