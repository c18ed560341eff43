// The exact analysis one step at a time, as the window runs it, gives
// FindLines' lines; each step fails as the window shows it.
#include "LibraryFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace libraryfixtures;

// Runs the exact analysis as separate calls on the testing bitmap and checks each call's output
// against what FindLines returns for the same page.
TEST(LibrarySteps, OneAtATimeGiveTheLinesOfFindLines)
{
    linefinder::PageReader reader;
    reader.Open(TestingBmp);
    reader.Read(0);
    const linefinder::ImageView page = reader.View();
    const linefinder::PageLines expected = reader.FindLines({std::nullopt, linefinder::Method::Exact, false});

    // A clean indexed page's analysis bytes are its own, not copied.
    std::vector<std::uint8_t> buffer;
    // The 640 by 480 region is the whole page here, so the returned view points straight at the
    // page's bytes and the buffer is left empty.
    const linefinder::InkView ink = linefinder::AnalysisBytes(page, 640, 480, buffer);
    EXPECT_EQ(ink.bytes, page.bytes);
    EXPECT_TRUE(buffer.empty());

    std::vector<std::int32_t> counts(480);
    // Fills one ink count per row and returns the largest of them.
    const std::int32_t largest = linefinder::CountRowInk(ink, counts, 640);
    EXPECT_EQ(counts, expected.rowCounts);
    EXPECT_EQ(largest, *std::max_element(counts.begin(), counts.end()));

    // Thirty-two slots are more than this page's lines need, so the scan below reports nothing
    // dropped.
    std::vector<linefinder::Band> table(32);
    const linefinder::BandScan scan = linefinder::FindLineBands(counts, 10, table);
    EXPECT_FALSE(scan.dropped);
    ASSERT_EQ(static_cast<std::size_t>(scan.lineCount), expected.lines.size());
    // Trimmed to the bands actually found, so FindBandExtents measures only those.
    table.resize(static_cast<std::size_t>(scan.lineCount));
    std::vector<std::int32_t> columns(640);
    linefinder::FindBandExtents(ink, columns, table);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const linefinder::Line& line = expected.lines[i];
        EXPECT_EQ(Edges(table[i]), Edges(line.box)) << "band " << i;
    }

    // A table too small for the page keeps its first bands and says so.
    std::vector<linefinder::Band> small(2);
    // With room for two bands, the scan stops at two and sets dropped; the bands it keeps match
    // the first expected lines.
    const linefinder::BandScan cut = linefinder::FindLineBands(counts, 10, small);
    EXPECT_TRUE(cut.dropped);
    EXPECT_EQ(cut.lineCount, 2);
    EXPECT_EQ(small[1].top, expected.lines[1].box.top);
}

TEST(LibrarySteps, APageWithoutPureBackgroundIsBinarisedInItsRegion)
{
    // The turned bars have no pure background, so the analysis bytes are written into the buffer
    // and the view points at the buffer's data.
    const linefinder::Page bars = TurnedBars(2.0);
    const linefinder::ImageView page = bars.image;
    std::vector<std::uint8_t> buffer;
    const linefinder::InkView ink = linefinder::AnalysisBytes(page, 320, 240, buffer);
    EXPECT_EQ(ink.bytes, buffer.data());
    EXPECT_EQ((std::array{ink.width, ink.height}), (std::array{320, 240}));
    std::size_t paper = 0, dark = 0;
    for (const std::uint8_t b : buffer) {
        paper += b == 255;
        dark += b == 0;
    }
    // Every byte is either ink or paper, and the checks below need both, with more paper than ink.
    EXPECT_EQ(paper + dark, buffer.size()) << "binarised: ink 0, paper 255";
    EXPECT_GT(dark, 0u);
    EXPECT_GT(paper, dark);
}

TEST(LibrarySteps, RowsThePageDoesNotHaveFailAsTheWindowShowsThem)
{
    const std::vector<std::uint8_t> bytes(8 * 3, 255);
    const linefinder::InkView ink{bytes.data(), 8, 3, 8};
    // Asks for five rows of a page three rows high; the -1 fill shows which rows were written
    // before the failure.
    std::vector<std::int32_t> counts(5, -1);
    EXPECT_EQ(FailureOf([&] { linefinder::CountRowInk(ink, counts, 8); }), "Scan line index out of range");
    EXPECT_EQ(counts[2], 0) << "the rows above are counted";
    // The first band is measured, the second fails at the missing row 3.
    std::vector<std::uint8_t> inked = bytes;
    // Darkens row 1, column 2, so the first band's left and right edges both come out as 2.
    inked[8 + 2] = 0;
    const linefinder::InkView page{inked.data(), 8, 3, 8};
    std::vector<std::int32_t> columns(8);
    // The second band spans rows 2 to 4, so measuring it reaches the missing row 3; its edges stay
    // -1.
    std::vector<linefinder::Band> bands = {{-1, 1, -1, 1}, {-1, 2, -1, 4}};
    EXPECT_EQ(FailureOf([&] { linefinder::FindBandExtents(page, columns, bands); }), "Scan line index out of range");
    EXPECT_EQ((std::array{bands[0].left, bands[0].right}), (std::array{2, 2})) << "measured before the failure";
    EXPECT_EQ((std::array{bands[1].left, bands[1].right}), (std::array{-1, -1}));
}

TEST(LibrarySteps, AnalysisBytesThatCannotHoldTheirPixelsAreRefused)
{
    const std::vector<std::uint8_t> bytes(8 * 3, 255);
    const struct {
        const char* what;
        linefinder::InkView ink;
    } cases[] = {
        {"no bytes", {nullptr, 8, 3, 8}},
        {"negative height", {bytes.data(), 8, -3, 8}},
        {"stride shorter than a row", {bytes.data(), 8, 3, 7}},
        {"rows past the address space", {bytes.data(), 8, 3, SIZE_MAX / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int32_t> counts(3, -1), columns(8);
        std::vector<linefinder::Band> bands = {{-1, 0, -1, 2}};
        EXPECT_EQ(FailureOf([&] { linefinder::CountRowInk(c.ink, counts, 8); }), "Bitmap image is not valid");
        EXPECT_EQ(FailureOf([&] { linefinder::FindBandExtents(c.ink, columns, bands); }), "Bitmap image is not valid");
        // The refused view leaves the band's edges untouched.
        EXPECT_EQ(bands[0].left, -1);
    }
}

} // namespace
