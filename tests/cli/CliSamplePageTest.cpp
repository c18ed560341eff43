// The bundled sample page is fit for showing what the threshold does in the
// window's analysis.

#include "CliProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A failed run is recorded as a test failure, but its standard output is still parsed, so a run
// that printed no JSON also makes json::parse throw.
json AnalyseSample(const std::string& threshold)
{
    const CliRun run = RunCli({"--exact", "--threshold", threshold, LINEFINDER_SAMPLE_PAGE});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return json::parse(run.out);
}

// Thresholds 0, 10 and 20 must each give strictly fewer lines than the one before, with no
// warning. There must be at most 32 lines at 0 and at least 3 at 20.
TEST(CliSamplePage, ThresholdChangesTheBands)
{
    const json close = AnalyseSample("0");
    const json usual = AnalyseSample("10");
    const json wide = AnalyseSample("20");
    for (const json* result : {&close, &usual, &wide})
        EXPECT_FALSE(result->contains("warning"));

    const auto count = [](const json& result) { return result.at("lines").size(); };
    EXPECT_LE(count(close), 32u);
    EXPECT_GT(count(close), count(usual));
    EXPECT_GT(count(usual), count(wide));
    EXPECT_GE(count(wide), 3u);
}

TEST(CliSamplePage, HasALineAtTheLeftEdgeAndAShortLastLine)
{
    const json lines = AnalyseSample("10").at("lines");
    // The minimum starts at 640 and takes the smallest `left` among the lines found; at least one
    // line must then start within 2 pixels of the edge.
    int leftmost = 640;
    for (const json& line : lines)
        leftmost = std::min(leftmost, line.at("left").get<int>());
    EXPECT_LE(leftmost, 2);

    const json byLine = AnalyseSample("0").at("lines");
    ASSERT_GE(byLine.size(), 2u);
    const auto width = [](const json& line) { return line.at("right").get<int>() - line.at("left").get<int>(); };
    // At threshold 0, the last line found must be less than half as wide as the line before it.
    EXPECT_LT(width(byLine.back()), width(byLine[byLine.size() - 2]) / 2);
}

} // namespace
