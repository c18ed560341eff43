#include "analysis/scan/ScanAnalysis.h"
#include "scan/support/SyntheticPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

using scantest::SyntheticPage;

// Three bars 400 x 16 pixels, 40 apart, turned by `degrees`; their corners
// in page coordinates.
std::vector<std::array<std::array<double, 2>, 4>> Bars(SyntheticPage& page, double degrees, std::uint8_t ink)
{
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    std::vector<std::array<std::array<double, 2>, 4>> corners;
    for (int i = 0; i < 3; ++i) {
        const double u0 = 100, u1 = 500, v0 = 100 + 40.0 * i, v1 = v0 + 16;
        page.FillTurned(u0, v0, u1, v1, degrees, ink);
        std::array<std::array<double, 2>, 4> q;
        const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int k = 0; k < 4; ++k)
            q[static_cast<std::size_t>(k)] = {us[k] * c + vs[k] * s, -us[k] * s + vs[k] * c};
        corners.push_back(q);
    }
    return corners;
}

TEST(AnalyseScan, StraightPageGivesExactBoxesWithoutPolygons)
{
    SyntheticPage page(640, 480);
    Bars(page, 0, 0);
    const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
    EXPECT_STREQ(result.ink, "exact");
    EXPECT_FALSE(result.straightened);
    EXPECT_EQ(result.skew, 0.0);
    ASSERT_EQ(result.lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const scan::ScanLine& line = result.lines[static_cast<std::size_t>(i)];
        EXPECT_FALSE(line.hasPolygon);
        EXPECT_EQ(line.left, 100);
        EXPECT_EQ(line.right, 499);
        EXPECT_EQ(line.top, 100 + 40 * i);
        EXPECT_EQ(line.bottom, 115 + 40 * i);
    }
}

TEST(AnalyseScan, SkewedGreyPageGivesRotatedRectanglesInPageCoordinates)
{
    for (const double degrees : {2.0, -3.0}) {
        SyntheticPage page(640, 480, 200);
        const auto bars = Bars(page, degrees, 40);
        std::mt19937 random(3);
        std::normal_distribution<double> noise(0, 10);
        for (std::uint8_t& v : page.bytes)
            v = static_cast<std::uint8_t>(std::clamp(v + noise(random), 0.0, 255.0));
        const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
        EXPECT_STREQ(result.ink, "normalised-otsu");
        EXPECT_NEAR(result.skew, degrees, 0.05);
        EXPECT_TRUE(result.straightened);
        ASSERT_EQ(result.lines.size(), 3u) << degrees;
        for (std::size_t i = 0; i < 3; ++i) {
            const scan::ScanLine& line = result.lines[i];
            ASSERT_TRUE(line.hasPolygon);
            double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(line.polygon[k].x, bars[i][k][0], 2.0) << degrees << " line " << i << " corner " << k;
                EXPECT_NEAR(line.polygon[k].y, bars[i][k][1], 2.0) << degrees << " line " << i << " corner " << k;
                minX = std::min(minX, bars[i][k][0]), maxX = std::max(maxX, bars[i][k][0]);
                minY = std::min(minY, bars[i][k][1]), maxY = std::max(maxY, bars[i][k][1]);
            }
            EXPECT_NEAR(line.left, minX, 2.0);
            EXPECT_NEAR(line.right, maxX - 1, 2.0);
            EXPECT_NEAR(line.top, minY, 2.0);
            EXPECT_NEAR(line.bottom, maxY - 1, 2.0);
        }
    }
}

TEST(AnalyseScan, BoxesStayOnThePageWhereTheLineRunsOff)
{
    SyntheticPage page(2480, 600); // reduced by 2
    for (int line = 0; line < 4; ++line)
        page.Words(200, 160 + 60.0 * line, 2000, 30, 2.5, 0); // the text the skew is measured by
    page.FillTurned(-50, 480, 2600, 510, 2.5, 0);
    const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
    ASSERT_EQ(result.lines.size(), 5u);
    EXPECT_NEAR(result.skew, 2.5, 0.05);
    const scan::ScanLine& bar = result.lines[4];
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.right, 2479);
    EXPECT_GE(bar.top, 0);
    EXPECT_LE(bar.bottom, 599);
    EXPECT_LT(bar.polygon[0].x, 0); // the rectangle itself reaches past the edge
}

TEST(AnalyseScan, FarDirtDoesNotStretchALineButAFarWordDoes)
{
    // Lines of words 12 pixels high and wide (the text height; each word
    // inks a letter's area) from x 50 to 450, the fourth only to 110;
    // `gap` text heights past 450, a speck a letter's size beside the
    // second and the fourth line and a word of two and a half letters
    // beside the third. Far off, the speck joins only the short line, of
    // whose ink it is a quarter (what is left of a line whose middle was
    // taken for a rule).
    struct Case {
        int gap;
        bool speckJoins;
    };
    for (const Case& c : {Case{2, true}, Case{18, true}, Case{25, false}}) {
        SyntheticPage page(1200, 300);
        for (int line = 0; line < 5; ++line)
            page.Words(50, 40 + 40.0 * line, line == 3 ? 60 : 400, 12, 0, 0);
        const int x = 450 + 12 * c.gap;
        page.FillTurned(x, 80, x + 12, 92, 0, 0);
        page.FillTurned(x, 120, x + 30, 132, 0, 0);
        page.FillTurned(x, 160, x + 12, 172, 0, 0);
        const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
        ASSERT_EQ(result.lines.size(), 5u) << c.gap;
        const std::int32_t lastWord = result.lines[0].right;
        EXPECT_EQ(result.lines[1].right, c.speckJoins ? x + 11 : lastWord) << c.gap;
        EXPECT_EQ(result.lines[2].right, x + 29) << c.gap;
        EXPECT_EQ(result.lines[3].right, x + 11) << c.gap;
    }
}

// Three lines of letters 10 x 10 pixels, 5 apart, tops at rows 100, 135
// and 170; under the first, every third letter's descender runs down a
// one-pixel stem (rows 110 to 118) into a loop (rows 119 to 126), and two
// loops stand alone there under letters without descenders (the pen
// lifted): a band of loops of its own, with letters centred in it, between
// the first line's x-height and the second line.
SyntheticPage LoopedDescenders()
{
    SyntheticPage page(640, 260);
    for (int i = 0; i < 3; ++i)
        page.Words(100, 100 + 35 * i, 400, 10, 0.0, 0);
    for (int x = 100, letter = 0; x + 10 <= 500; x += 15, ++letter) {
        if (letter % 3 == 1)
            page.FillTurned(x + 4, 110, x + 5, 119, 0.0, 0);
        if (letter % 3 == 1 || letter == 6 || letter == 15)
            page.FillTurned(x + 2, 119, x + 8, 127, 0.0, 0);
    }
    return page;
}

TEST(AnalyseScan, ABandOfALinesDescendersJoinsTheLine)
{
    const SyntheticPage page = LoopedDescenders();
    const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(result.lines[0].top, 100);
    EXPECT_GE(result.lines[0].bottom, 126);
    EXPECT_EQ(result.lines[1].top, 135);
    EXPECT_EQ(result.lines[2].top, 170);
}

TEST(AnalyseScan, AShortLineTheDescendersAboveReachIntoIsALine)
{
    // A full line (tops at row 100), every fifth letter's descender a stem
    // down to row 116, into the rows of a short last line of its own
    // letters (rows 114 to 123) below it; a full line under both.
    SyntheticPage page(640, 200);
    page.Words(100, 100, 400, 10, 0.0, 0);
    for (int x = 100, letter = 0; x + 10 <= 500; x += 15, ++letter)
        if (letter % 5 == 2)
            page.FillTurned(x + 4, 110, x + 5, 117, 0.0, 0);
    page.Words(100, 114, 100, 10, 0.0, 0);
    page.Words(100, 150, 400, 10, 0.0, 0);
    const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(result.lines[1].left, 100);
    EXPECT_LT(result.lines[1].right, 250); // a stem beside its end joins it
    EXPECT_EQ(result.lines[1].bottom, 123);
    EXPECT_EQ(result.lines[2].top, 150);
}

TEST(AnalyseScan, HasNoCapOnLinesAndNoneOnEmptyPages)
{
    SyntheticPage page(400, 2000);
    for (int i = 0; i < 80; ++i)
        page.Words(20, 10 + 24.0 * i, 360, 12, 0, 0);
    EXPECT_EQ(scan::AnalyseScan(page.View(), 0).lines.size(), 80u);
    // A threshold as large as the page joins every line.
    EXPECT_EQ(scan::AnalyseScan(page.View(), 2000).lines.size(), 1u);

    EXPECT_TRUE(scan::AnalyseScan(SyntheticPage(300, 200).View(), 0).lines.empty());
    EXPECT_TRUE(scan::AnalyseScan(scan::GreyView{}, 0).lines.empty());
}

TEST(AnalyseScan, OddAndTinyPagesGiveBoxesOnThePage)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const auto& [w, h] : {std::pair{1, 1}, {1, 60}, {60, 1}, {7, 3}, {3, 7}, {65, 9}, {2201, 2203}}) {
        for (const int fill : {0, -1}) { // all black, random (noise everywhere: small pages only)
            if (fill < 0 && w * h > 100000)
                continue;
            SyntheticPage page(w, h, 0);
            if (fill < 0)
                for (std::uint8_t& v : page.bytes)
                    v = static_cast<std::uint8_t>(byte(random));
            const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
            EXPECT_LE(std::abs(result.skew), 5.0);
            for (const scan::ScanLine& line : result.lines) {
                EXPECT_LE(0, line.left);
                EXPECT_LE(line.left, line.right);
                EXPECT_LT(line.right, w);
                EXPECT_LE(0, line.top);
                EXPECT_LE(line.top, line.bottom);
                EXPECT_LT(line.bottom, h);
            }
            EXPECT_EQ(scan::InkBytes(page.View()).size(), static_cast<std::size_t>(w) * h);
        }
    }
}

TEST(InkBytes, BinarisesAndDespecklesARegionAtFullResolution)
{
    SyntheticPage page(300, 200, 190);
    for (int line = 0; line < 4; ++line)
        page.Words(20, 20 + 40.0 * line, 260, 14, 0, 30);
    page.At(150, 12) = 30; // a speck between lines
    page.At(151, 12) = 30;
    const scan::GreyView region = page.View().Region(10, 5, 200, 120);
    const std::vector<std::uint8_t> bytes = scan::InkBytes(region);
    ASSERT_EQ(bytes.size(), 200u * 120u);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const std::uint8_t expected = region.Row(y)[x] == 30 && !(y == 7 && (x == 140 || x == 141)) ? 0 : 255;
            ASSERT_EQ(bytes[static_cast<std::size_t>(y) * 200 + x], expected) << x << "," << y;
        }
}

} // namespace
