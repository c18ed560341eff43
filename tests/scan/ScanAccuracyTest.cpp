// The scan analysis on generated pages of every degradation, scored by the
// pixel-based text-line measure.

#include "analysis/scan/ScanAnalysis.h"
#include "scan/support/LineScore.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ScanAccuracy, EveryDegradationScoresFMeasureOf095)
{
    const std::vector<std::string> stems = scantest::TruthPagesIn(SCAN_TEST_PAGES);
    ASSERT_GE(stems.size(), 8u);
    std::map<std::string, scantest::LineScore> byClass;
    for (const std::string& stem : stems) {
        const scantest::TruthPage page = scantest::LoadTruthPage(stem);
        const scan::ScanResult result = scan::AnalyseScan(page.View(), 0);
        byClass[page.degradation].Add(scantest::ScoreLines(page, scantest::ScanRegions(result)));
        EXPECT_NEAR(result.skew, page.skew, 0.1) << page.name;
        EXPECT_EQ(result.straightened, page.skew != 0.0) << page.name;
        EXPECT_STREQ(result.ink, page.degradation == "clean" || page.degradation == "specks" || page.degradation == "skew"
                                     ? "exact" : "normalised-otsu") << page.name;
    }
    EXPECT_EQ(byClass.size(), 7u);
    for (const auto& [degradation, score] : byClass)
        EXPECT_GE(score.FMeasure(), 0.95) << degradation << ": " << score.matches << " of " << score.truth
                                          << " lines matched, " << score.found << " found";
}

TEST(LineScore, MatchesOneToOneAtTheAcceptedScore)
{
    // Three lines of ink, 20 pixels wide, rows 2-4, 7-9 and 12-14.
    scantest::TruthPage page;
    page.width = 30;
    page.height = 17;
    page.labels.assign(30 * 17, 0);
    for (int line = 0; line < 3; ++line)
        for (int y = 2 + 5 * line; y <= 4 + 5 * line; ++y)
            for (int x = 5; x < 25; ++x)
                page.labels[static_cast<std::size_t>(y) * 30 + x] = static_cast<std::uint8_t>(line + 1);
    const auto box = [](int line, int left = 0, int right = 29) {
        return scantest::BoxOutline(left, 1 + 5 * line, right, 5 + 5 * line);
    };
    scantest::LineScore exact = scantest::ScoreLines(page, {box(0), box(1), box(2)});
    EXPECT_EQ(exact.matches, 3);
    EXPECT_DOUBLE_EQ(exact.FMeasure(), 1.0);

    // Two lines in one region: neither matches. Cut at 19 of 20 columns:
    // 0.95, still a match; at 18: no match.
    const scantest::LineScore merged = scantest::ScoreLines(page, {scantest::BoxOutline(0, 1, 29, 10), box(2)});
    EXPECT_EQ(merged.matches, 1);
    EXPECT_EQ(merged.missed.size(), 2u);
    EXPECT_EQ(scantest::ScoreLines(page, {box(0, 0, 23), box(1), box(2)}).matches, 3);
    const scantest::LineScore cut = scantest::ScoreLines(page, {box(0, 0, 22), box(1), box(2)});
    EXPECT_EQ(cut.matches, 2);
    EXPECT_DOUBLE_EQ(cut.missed[0].second, 0.9);

    // A region found twice matches once: DR 1, RA 3/4.
    const scantest::LineScore twice = scantest::ScoreLines(page, {box(0), box(0), box(1), box(2)});
    EXPECT_EQ(twice.matches, 3);
    EXPECT_DOUBLE_EQ(twice.RecognitionAccuracy(), 0.75);
    EXPECT_NEAR(twice.FMeasure(), 2 * 0.75 / 1.75, 1e-12);

    // A polygon: the pixel belongs when its centre is inside.
    const scantest::Outline diamond{{{15, 0}, {30, 8.5}, {15, 17}, {0, 8.5}}};
    EXPECT_EQ(scantest::ScoreLines(page, {diamond}).found, 1);
    EXPECT_EQ(scantest::ScoreLines(page, {diamond}).matches, 0);
}

} // namespace
