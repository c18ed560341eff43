/*
 * Checks that FindLineBands walks a row profile and writes the top and bottom of each band of
 * inked rows into a table. Two runs of ink join into one band when the blank gap between them is
 * no larger than the threshold. Profile turns inclusive row ranges into counts, and MarkedTable
 * puts -7 in every field so untouched fields stand out. A parameterised suite checks the bands,
 * lineCount and dropped across gap sizes, edge rows and extreme thresholds. Separate tests cover
 * rescanning a used table and the MaxLines limit.
 */
#include "analysis/LineBands.h"
#include "analysis/geometry/PageGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<int, int>>; // inclusive ranges of rows

// Every row in a listed range gets count 3, and every other row gets 0.
std::array<std::int32_t, PageHeight> Profile(const Rows& inkRows)
{
    std::array<std::int32_t, PageHeight> counts{};
    for (const auto& [first, last] : inkRows)
        for (int r = first; r <= last; ++r)
            counts[static_cast<std::size_t>(r)] = 3;
    return counts;
}

// A table whose every field holds a marker, to show what a scan wrote.
std::array<linefinder::Box, MaxLines> MarkedTable()
{
    std::array<linefinder::Box, MaxLines> table;
    table.fill(linefinder::Box{-7, -7, -7, -7});
    return table;
}

struct Case {
    std::string name;
    Rows ink;
    std::int32_t threshold;
    Rows bands; // expected Top, Bottom of each band
};

// gtest calls this to name a failing case by its name field.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FindLineBandsTest : public testing::TestWithParam<Case> {};

TEST_P(FindLineBandsTest, WritesTopAndBottomOfEachBandOnly)
{
    const Case& c = GetParam();
    const auto counts = Profile(c.ink);
    auto table = MarkedTable();

    const auto scan = analysis::FindLineBands(counts, c.threshold, table);

    // The assertion stops the test before bands is indexed with a wrong count.
    ASSERT_EQ(scan.lineCount, static_cast<std::int32_t>(c.bands.size()));
    EXPECT_FALSE(scan.dropped);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const linefinder::Box& e = table[i];
        // Left and right must stay -7, because FindLineBands writes only top and bottom.
        EXPECT_EQ(e.left, -7) << "entry " << i;
        EXPECT_EQ(e.right, -7) << "entry " << i;
        if (i < c.bands.size()) {
            EXPECT_EQ(e.top, c.bands[i].first) << "entry " << i;
            EXPECT_EQ(e.bottom, c.bands[i].second) << "entry " << i;
        } else {
            // Entries past the last band must be untouched in every field.
            EXPECT_EQ(e, (linefinder::Box{-7, -7, -7, -7})) << "entry " << i;
        }
    }
}

// In GapOfTen, rows 26 to 35 are ten blank rows, which threshold 10 bridges; the next case's
// eleven blank rows, 26 to 36, split. Rows 3 to 4 and 5 to 6 show a band opening at the first ink
// whatever blank rows come before it, and a band still open at row 479 is closed there. Thresholds
// of 0 or below split at every blank row while consecutive ink rows stay together, and INT32_MAX
// joins rows 10 and 400 to 479 into one band.
INSTANTIATE_TEST_SUITE_P(
    Profiles, FindLineBandsTest,
    testing::Values(
        Case{"GapOfTenJoins", {{20, 25}, {36, 40}}, 10, {{20, 40}}},
        Case{"GapOfElevenSplits", {{20, 25}, {37, 40}}, 10, {{20, 25}, {37, 40}}},
        Case{"FirstInkOnRowElevenOpensBandZero", {{11, 12}}, 10, {{11, 12}}},
        Case{"FirstInkOnRowZeroOpensBandZero", {{0, 2}, {5, 6}}, 10, {{0, 6}}},
        Case{"FirstInkAfterShortGapOpensBandZero", {{3, 4}}, 10, {{3, 4}}},
        Case{"SingleRowBand", {{100, 100}, {200, 200}}, 10, {{100, 100}, {200, 200}}},
        Case{"InkOnLastRowIsCounted", {{470, 479}}, 10, {{470, 479}}},
        Case{"BandOpenAtTheEndIsCounted", {{300, 310}, {322, 479}}, 10, {{300, 310}, {322, 479}}},
        Case{"ZeroThresholdSplitsAtEveryBlankRow", {{1, 3}, {5, 5}, {7, 9}}, 0, {{1, 3}, {5, 5}, {7, 9}}},
        Case{"NegativeThresholdSplitsAtEveryBlankRow", {{0, 1}, {3, 4}, {6, 6}}, -1, {{0, 1}, {3, 4}, {6, 6}}},
        Case{"MostNegativeThreshold", {{0, 0}, {2, 2}}, INT32_MIN, {{0, 0}, {2, 2}}},
        Case{"LargestThresholdJoinsEverything", {{10, 10}, {400, 479}}, INT32_MAX, {{10, 479}}},
        Case{"ConsecutiveInkRowsStayTogether", {{50, 60}}, -5, {{50, 60}}},
        Case{"BlankPage", {}, 10, {}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(FindLineBands, RescanRewritesOnlyTheNewBandsAndKeepsOlderEntries)
{
    // The runs are seven blank rows apart, so threshold 5 gives three bands and threshold 10 gives
    // one.
    const auto counts = Profile({{10, 12}, {20, 22}, {30, 32}});
    auto table = MarkedTable();
    ASSERT_EQ(analysis::FindLineBands(counts, 5, table).lineCount, 3);
    // These hand-set left and right values must survive the rescan.
    table[0].left = 4;
    table[0].right = 9;

    ASSERT_EQ(analysis::FindLineBands(counts, 10, table).lineCount, 1);

    // Entry 0 now spans rows 10 to 32 and keeps left 4 and right 9, while entries 1 and 2, past
    // the new count, keep the first scan's values.
    EXPECT_EQ(table[0], (linefinder::Box{4, 10, 9, 32}));
    EXPECT_EQ(table[1], (linefinder::Box{-7, 20, -7, 22}));
    EXPECT_EQ(table[2], (linefinder::Box{-7, 30, -7, 32}));
}

TEST(FindLineBands, ThirtyThirdBandIsDroppedAndNothingMoreIsWritten)
{
    // Runs of ink with three blank rows between them open a band each; the
    // 32nd band goes on across a gap the threshold bridges before a 33rd
    // would open.
    Rows ink;
    // Runs at rows 5k and 5k+1 have three blank rows between them, one more than threshold 2
    // bridges, so each run opens a band.
    for (int k = 0; k < 33; ++k)
        ink.emplace_back(5 * k, 5 * k + 1);
    ink[31] = {155, 157};
    // Rows 158 and 159 are the two blank rows that threshold 2 bridges, so band 31 spans rows 155
    // to 161.
    ink[32] = {160, 161}; // two blank rows: still band 31
    // The 38 blank rows from 162 to 199 exceed the threshold, so a 33rd band would open here.
    ink.emplace_back(200, 201); // would open band 32
    ink.emplace_back(210, 211);
    const auto counts = Profile(ink);
    // The spare entry after a span of MaxLines shows that nothing is written beyond the span.
    std::array<linefinder::Box, MaxLines + 1> storage;
    storage.fill(linefinder::Box{-7, -7, -7, -7});

    const auto scan = analysis::FindLineBands(counts, 2, std::span(storage).first(MaxLines));

    EXPECT_EQ(scan.lineCount, MaxLines);
    EXPECT_TRUE(scan.dropped);
    for (int k = 0; k < 31; ++k)
        EXPECT_EQ(storage[static_cast<std::size_t>(k)], (linefinder::Box{-7, 5 * k, -7, 5 * k + 1}));
    EXPECT_EQ(storage[31], (linefinder::Box{-7, 155, -7, 161}));
    // The spare entry keeps its markers.
    EXPECT_EQ(storage[MaxLines], (linefinder::Box{-7, -7, -7, -7}));
}

TEST(FindLineBands, ExactlyThirtyTwoBandsAreNotDropped)
{
    Rows ink;
    // With threshold 0, single rows ten apart give exactly MaxLines bands, the last on row 310.
    for (int k = 0; k < MaxLines; ++k)
        ink.emplace_back(10 * k, 10 * k);
    auto table = MarkedTable();
    const auto scan = analysis::FindLineBands(Profile(ink), 0, table);
    EXPECT_EQ(scan.lineCount, MaxLines);
    // Reaching MaxLines with no further band does not set dropped.
    EXPECT_FALSE(scan.dropped);
    EXPECT_EQ(table[31].bottom, 310);
}

} // namespace
