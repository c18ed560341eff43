// The page analysis on the scan tests' generated single-column pages of
// every degradation: as good as the scan analysis on them; and on the same
// classes and curved pages set as tight as real leading, its floors.

#include "analysis/page/LayoutAnalysis.h"
#include "scan/support/LineScore.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::vector<scantest::Outline> FoundLines(const page::PageResult& result)
{
    scan::ScanResult lines;
    for (const page::PageLine& line : result.lines)
        lines.lines.push_back(line.line);
    return scantest::ScanRegions(lines);
}

// Every class of these pages scores 1.0 (a page of each at VGA, the JPEG
// and all-degradations ones at A4 150 dpi too); the floor leaves a line or
// two of headroom, so that a body split into notes or lines lost shows.
constexpr double EveryClassFloor = 0.98;

TEST(PageAccuracy, EveryDegradationScoresItsFloor)
{
    const std::vector<std::string> stems = scantest::TruthPagesIn(SCAN_TEST_PAGES);
    ASSERT_GE(stems.size(), 8u);
    std::map<std::string, scantest::LineScore> byClass;
    for (const std::string& stem : stems) {
        const scantest::TruthPage page = scantest::LoadTruthPage(stem);
        const page::PageResult result = page::AnalysePage(page.View(), 0);
        byClass[page.degradation].Add(scantest::ScoreLines(page, FoundLines(result)));
        EXPECT_NEAR(result.skew, page.skew, 0.1) << page.name;
    }
    EXPECT_EQ(byClass.size(), 7u);
    for (const auto& [degradation, score] : byClass)
        EXPECT_GE(score.FMeasure(), EveryClassFloor)
            << degradation << ": " << score.matches << " of " << score.truth << " lines matched, " << score.found
            << " found";
}

// Floors of FM@0.95 and FM@0.75 per class on the pages set as tight as real
// leading (one or two pages a class): a margin under the analysis's scores
// on them, so that a change that loses lines shows. The goal is 0.95 for
// both in every class; bench/README.md has the figures on the benchmark's
// larger set beside Tesseract's.
struct Floor {
    double strict, loose;
};
const std::map<std::string, Floor> TightFloors = {
    {"clean", {0.97, 0.97}}, {"grey", {0.97, 0.97}}, {"noise", {0.97, 0.97}}, {"specks", {0.97, 0.97}},
    {"skew", {0.80, 0.95}},  {"jpeg", {0.97, 0.97}}, {"all", {0.97, 0.97}},   {"curved", {0.93, 0.96}},
};

TEST(PageAccuracy, TightLeadingScoresItsFloorsInEveryClass)
{
    std::map<std::string, scantest::ClassScore> byClass;
    for (const std::string& stem : scantest::TruthPagesIn(SCAN_TIGHT_TEST_PAGES)) {
        const scantest::TruthPage page = scantest::LoadTruthPage(stem);
        byClass[page.degradation].Add(page, FoundLines(page::AnalysePage(page.View(), 0)));
    }
    ASSERT_EQ(byClass.size(), TightFloors.size());
    for (const auto& [degradation, floor] : TightFloors) {
        const scantest::ClassScore& score = byClass[degradation];
        EXPECT_GE(score.strict.FMeasure(), floor.strict) << degradation << ": " << score.strict.matches << " of "
                                                        << score.strict.truth << " lines matched, "
                                                        << score.strict.found << " found";
        EXPECT_GE(score.loose.FMeasure(), floor.loose) << degradation << " at 0.75";
    }
}

} // namespace
