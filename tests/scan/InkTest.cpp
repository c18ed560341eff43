#include "analysis/scan/GreyView.h"
#include "analysis/scan/InkGrid.h"
#include "analysis/scan/Otsu.h"
#include "analysis/scan/Reduction.h"
#include "analysis/scan/ScanAnalysis.h"
#include "scan/support/Planes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

struct GreyPage {
    int width, height;
    std::vector<std::uint8_t> bytes;

    scan::GreyView View() const { return {bytes.data(), width, height, static_cast<std::size_t>(width)}; }
    std::uint8_t& At(int x, int y) { return bytes[static_cast<std::size_t>(y) * width + x]; }
};

GreyPage Filled(int w, int h, std::uint8_t v) { return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h, v)}; }

TEST(GreyOf, UsesBt601IntegerWeights)
{
    const std::uint32_t rgb[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
    const std::uint8_t expected[] = {76, 149, 28, 255, 0, 128};
    for (std::size_t i = 0; i < std::size(rgb); ++i)
        EXPECT_EQ(scan::GreyOf(rgb[i]), expected[i]) << std::hex << rgb[i];
}

TEST(Reduction, MeansOfCellsIncludingPartEdgeCells)
{
    // 5 x 3 page, factor 2: cells of 2 x 2, 1 x 2, 2 x 1 and 1 x 1 pixels.
    GreyPage page{5, 3, {10, 20, 30, 40, 50, //
                         30, 40, 50, 60, 70, //
                         100, 110, 120, 130, 140}};
    EXPECT_EQ(scan::MeanReduce(page.View(), 2), (std::vector<std::uint8_t>{25, 45, 60, 105, 125, 140}));
    // The even-sized page takes the vectorised path: same rule, rounding half up.
    GreyPage even{4, 2, {0, 1, 255, 255, 1, 1, 255, 254}};
    EXPECT_EQ(scan::MeanReduce(even.View(), 2), (std::vector<std::uint8_t>{1, 255}));
    EXPECT_EQ(scan::MeanReduce(even.View(), 1), even.bytes);
}

TEST(Reduction, AnyNon255PixelMakesItsCellInk)
{
    GreyPage page = Filled(7, 5, 255);
    page.At(6, 4) = 254; // the lone pixel of the last cell
    page.At(3, 0) = 0;
    const auto ink = scan::AnyInkReduce(page.View(), 3);
    EXPECT_EQ(ink, (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 1}));

    // By two (the 300-DPI path), odd sides included, against the definition.
    std::mt19937 random(3);
    for (const auto& [width, height] : {std::pair{8, 6}, {7, 5}, {1, 1}, {2, 3}, {31, 17}}) {
        GreyPage sparse = Filled(width, height, 255);
        for (std::uint8_t& v : sparse.bytes)
            if (random() % 7 == 0)
                v = static_cast<std::uint8_t>(random() % 255);
        sparse.At(width - 1, height - 1) = 254; // the last cell, odd or not
        const auto reduced = scan::AnyInkReduce(sparse.View(), 2);
        const int cells = scan::ReducedLength(width, 2);
        ASSERT_EQ(reduced.size(), std::size_t(cells * scan::ReducedLength(height, 2)));
        for (int cy = 0; cy < scan::ReducedLength(height, 2); ++cy)
            for (int cx = 0; cx < cells; ++cx) {
                bool any = false;
                for (int y = 2 * cy; y < std::min(height, 2 * cy + 2); ++y)
                    for (int x = 2 * cx; x < std::min(width, 2 * cx + 2); ++x)
                        any = any || sparse.At(x, y) != 255;
                EXPECT_EQ(reduced[std::size_t(cy * cells + cx)], any ? 1 : 0) << width << "x" << height;
            }
    }
}

TEST(Otsu, AgreesWithLeptonicaOnBimodalPages)
{
    std::mt19937 random(7);
    for (const auto& [paper, ink, spread] : {std::tuple{220, 40, 12}, {200, 90, 25}, {250, 150, 8}}) {
        GreyPage page = Filled(200, 120, 0);
        std::normal_distribution<double> paperNoise(paper, spread), inkNoise(ink, spread);
        scan::Histogram histogram{};
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) {
                const bool isInk = (x / 10 + y / 10) % 5 == 0;
                page.At(x, y) = static_cast<std::uint8_t>(std::clamp(isInk ? inkNoise(random) : paperNoise(random), 0.0, 255.0));
                ++histogram[page.At(x, y)];
            }
        const scantest::PixPtr pix = scantest::PixFromGrey(page.View());
        PIX* thresholds = nullptr;
        ASSERT_EQ(pixOtsuAdaptiveThreshold(pix.get(), page.width, page.height, 0, 0, 0.0, &thresholds, nullptr), 0);
        l_uint32 reference = 0;
        pixGetPixel(thresholds, 0, 0, &reference);
        pixDestroy(&thresholds);
        // Leptonica's threshold is the first value counted as paper.
        EXPECT_NEAR(scan::OtsuThreshold(histogram) + 1, static_cast<int>(reference), 1) << paper << " " << ink;
    }
}

TEST(PaperCensus, TellsPureBackgroundFromPaperNear255)
{
    struct Case {
        int pure, light, dark;
        bool pureBackground;
    };
    for (const Case& c : {Case{90, 2, 8, true},     // clean page, anti-aliased edges
                          Case{50, 0, 50, true},    // exactly half 255
                          Case{49, 0, 51, false},   // less than half
                          Case{80, 12, 8, false},   // JPEG: near-white paper
                          Case{0, 0, 0, false}}) {  // empty page
        const scan::PaperCensus census{static_cast<std::size_t>(c.pure), static_cast<std::size_t>(c.light),
                                       static_cast<std::size_t>(c.dark)};
        EXPECT_EQ(census.PureBackground(), c.pureBackground) << c.pure << " " << c.light << " " << c.dark;
    }
    GreyPage page = Filled(10, 10, 255);
    for (int x = 0; x < 10; ++x) {
        page.At(x, 0) = 230; // light
        page.At(x, 1) = 223; // dark
        page.At(x, 2) = 0;
    }
    const scan::PaperCensus census = scan::TakeCensus(page.View());
    EXPECT_EQ(census.pure, 70u);
    EXPECT_EQ(census.light, 10u);
    EXPECT_EQ(census.dark, 20u);
}

TEST(FindInk, NormalisedRuleFindsInkUnderUnevenLight)
{
    // Paper lit from 120 on the left to 240 on the right; ink squares at a
    // third of the local paper level, so a dark corner's paper is darker
    // than the bright side's ink would be under one global threshold.
    GreyPage page = Filled(240, 160, 0);
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const double paper = 120 + 120.0 * x / page.width - 20.0 * y / page.height;
            const bool ink = x % 24 >= 8 && x % 24 < 14 && y % 20 >= 6 && y % 20 < 16;
            page.At(x, y) = static_cast<std::uint8_t>(ink ? paper / 3 : paper);
            expected.push_back(ink);
        }
    const scan::InkGrid plane = scan::FindInk(page.View(), 1, scan::InkRule::Normalised);
    EXPECT_EQ(plane.ink, expected);
    EXPECT_STREQ(scan::InkRuleName(plane.rule), "normalised-otsu");
    // The exact rule calls all that grey paper ink.
    const scan::InkGrid exact = scan::FindInk(page.View(), 1, scan::InkRule::Exact);
    EXPECT_EQ(std::count(exact.ink.begin(), exact.ink.end(), 1), page.width * page.height);
}

// Means of a page beside a striped dark surround (a stack of page edges,
// columns 0 .. groundWidth - 1: 30 and 200 in turn every 4 columns) on
// paper of 230 with faint strokes of 150 and, when `darkInk`, dark ones of
// 60; the page's cells counted.
struct Surround {
    int width = 200, height = 100;
    std::vector<std::uint8_t> means, page, faint, dark;

    Surround(int groundWidth, bool darkInk)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool ground = x < groundWidth;
                const bool stroke = !ground && x % 10 < 2 && y % 20 >= 5 && y % 20 < 15;
                const bool isDark = stroke && darkInk && x % 20 < 10;
                means.push_back(ground ? (x % 8 < 4 ? 30 : 200) : isDark ? 60 : stroke ? 150 : 230);
                page.push_back(!ground);
                faint.push_back(stroke && !isDark);
                dark.push_back(isDark);
            }
    }
};

// Of the faint strokes, the fraction the plane takes for ink.
double FaintFound(const scan::InkGrid& plane, const Surround& s)
{
    std::size_t found = 0, all = 0;
    for (std::size_t i = 0; i < s.faint.size(); ++i)
        if (s.faint[i]) {
            ++all;
            found += plane.ink[i];
        }
    return static_cast<double>(found) / static_cast<double>(all);
}

TEST(InkFromMeans, ThresholdFromThePageWhenTheSurroundTookIt)
{
    // Most of the page's width is surround: over every cell, Otsu's
    // threshold parts the surround's dark stripes from the rest, and the
    // faint strokes read as paper; over the page's cells they are ink.
    const Surround wide(120, false);
    EXPECT_LT(FaintFound(scan::InkFromMeans(wide.means, wide.width, wide.height, 1), wide), 0.1);
    const scan::InkGrid counted = scan::InkFromMeans(wide.means, wide.width, wide.height, 1, wide.page);
    EXPECT_GT(FaintFound(counted, wide), 0.9);
    for (std::size_t i = 0; i < wide.means.size(); ++i) {
        if (wide.page[i] && !wide.faint[i]) {
            ASSERT_EQ(counted.ink[i], 0) << "paper at cell " << i;
        }
    }

    // A narrow surround beside dark ink: the threshold of every cell inks
    // the page more than the surround, and stays.
    const Surround narrow(16, true);
    EXPECT_EQ(scan::InkFromMeans(narrow.means, narrow.width, narrow.height, 1, narrow.page).ink,
              scan::InkFromMeans(narrow.means, narrow.width, narrow.height, 1).ink);
}

} // namespace
