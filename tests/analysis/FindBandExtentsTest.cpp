/*
 * Checks that FindBandExtents sets the left and right of each of the first lineCount table entries
 * to the first and last inked column in rows top to bottom, while filling the column counts. It
 * also checks that FindBandEdges gives the same table from the region width alone. The Extents
 * fixture runs both functions on one page and compares the results, so every test covers both.
 * Cases include ordinary bands, bands without ink, zeroed entries, narrow and wide pages, and a
 * count of zero.
 */
#include "analysis/LineBands.h"
#include "analysis/geometry/PageGeometry.h"
#include "support/TestPage.h"

#include <gtest/gtest.h>

#include <array>

namespace {



// The table and the column counts both start zeroed, so a test only sets the entries it needs.
struct Extents {
    std::array<linefinder::Box, MaxLines> table{};
    std::array<std::int32_t, PageWidth> colCounts{};

    // Runs FindBandExtents, and FindBandEdges on a copy of the table, which
    // must come out the same in every case.
    void Run(TestPage page, std::int32_t lineCount)
    {
        // Both functions read the same bytes, so any difference between the two tables comes from
        // the functions themselves.
        const analysis::AnalysisBytes ink = analysis::InkBytes(page.Decoded());
        // The table is copied before FindBandExtents writes it, so both functions start from
        // identical entries.
        std::array<linefinder::Box, MaxLines> edges = table;
        analysis::FindBandExtents(ink, colCounts, table, lineCount);
        // Only the region width is passed here, never the column counts.
        analysis::FindBandEdges(ink, static_cast<int>(colCounts.size()), edges, lineCount);
        EXPECT_EQ(edges, table) << "FindBandEdges differs from FindBandExtents";
    }
};

// Edges found without the column counts are the counts' edges, on pages
// whose rows widen and narrow in every order.
TEST(FindBandEdges, AreTheExtentsOfTheColumnCounts)
{
    // A fixed seed with these linear congruential constants draws the same 50 pages on every run;
    // next(n) reduces the upper bits to a value below n.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int trial = 0; trial < 50; ++trial) {
        TestPage page(PageWidth, PageHeight);
        Extents e;
        for (int b = 0; b < 8; ++b) {
            // Band b starts 0 to 9 rows past b*60 and reaches at most 39 rows further, so its last
            // row is at most b*60+48 and bands never overlap.
            const int top = b * 60 + static_cast<int>(next(10));
            const int bottom = top + static_cast<int>(next(40));
            // Left and right start at 0, which an inkless band must keep.
            e.table[static_cast<std::size_t>(b)] = {0, top, 0, bottom};
            for (int y = top; y <= bottom; ++y)
                if (next(3) != 0) {
                    const int from = static_cast<int>(next(PageWidth));
                    page.Ink(from, from + 1 + static_cast<int>(next(PageWidth - from)), y, y + 1);
                }
        }
        e.Run(page, 8);
    }
}

TEST(FindBandExtents, FindsFirstAndLastInkColumnOfEachBand)
{
    TestPage page(PageWidth, PageHeight);
    page.Ink(0, 3, 10, 12);          // band 0 reaches column 0 ...
    page.Ink(630, 640, 12, 13);      // ... and column 639 on its last row
    page.Ink(200, 201, 50, 60);      // band 1: one column
    page.Ink(300, 350, 479, 480);    // band 2: the last row alone
    // Rows 30 to 39 lie between band 0 (rows 10 to 12) and band 1 (rows 50 to 59), so this ink
    // must not widen either band.
    page.Ink(5, 600, 30, 40);        // ink outside every band
    Extents e;
    // A -1 in left and right shows which fields were written.
    e.table[0] = {-1, 10, -1, 12};
    e.table[1] = {-1, 50, -1, 59};
    e.table[2] = {-1, 479, -1, 479};

    e.Run(page, 3);

    // Band 0 reaches column 0 on rows 10 and 11, and column 639 on row 12, because the exclusive
    // end 640 leaves 639 as the last inked column.
    EXPECT_EQ(e.table[0], (linefinder::Box{0, 10, 639, 12}));
    EXPECT_EQ(e.table[1], (linefinder::Box{200, 50, 200, 59}));
    EXPECT_EQ(e.table[2], (linefinder::Box{300, 479, 349, 479}));
}

TEST(FindBandExtents, BandWithoutInkKeepsItsEdgesAndLaterEntriesAreUntouched)
{
    TestPage page(PageWidth, PageHeight);
    page.Ink(40, 50, 100, 101);
    Extents e;
    // Rows 20 to 30 hold no ink, so left 11 and right 22 must survive.
    e.table[0] = {11, 20, 22, 30};   // blank rows
    e.table[1] = {1, 100, 2, 100};
    // Entry 2 covers the inked row 100, yet it lies past lineCount 2 and must keep its values.
    e.table[2] = {5, 100, 6, 100};   // beyond the count

    e.Run(page, 2);

    EXPECT_EQ(e.table[0], (linefinder::Box{11, 20, 22, 30}));
    EXPECT_EQ(e.table[1], (linefinder::Box{40, 100, 49, 100}));
    EXPECT_EQ(e.table[2], (linefinder::Box{5, 100, 6, 100}));
}

// A zeroed entry is the band of row 0 alone, so each of the three counted entries measures row 0
// as columns 7 to 89, while entry 3, past the count, stays zero.
TEST(FindBandExtents, ZeroedTableMeasuresRowZeroForEveryCountedEntry)
{
    Extents inked;
    inked.Run(TestPage(PageWidth, PageHeight).Ink(7, 90, 0, 1), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(inked.table[static_cast<std::size_t>(i)], (linefinder::Box{7, 0, 89, 0}));
    EXPECT_EQ(inked.table[3], linefinder::Box{});

    Extents blank;
    // Only row 1 is inked, so row 0 is blank and every entry keeps its zeros.
    blank.Run(TestPage(PageWidth, PageHeight).Ink(7, 90, 1, 2), 3);
    for (const linefinder::Box& entry : blank.table)
        EXPECT_EQ(entry, linefinder::Box{});
}

TEST(FindBandExtents, NarrowPageMeasuresOnlyItsOwnColumns)
{
    Extents e;
    e.table[0] = {0, 0, 0, 0};
    // On a 50-column page the ink spans columns 10 to 49, so right stops at the page's last
    // column.
    e.Run(TestPage(50, PageHeight).Ink(10, 50, 0, 1), 1);
    EXPECT_EQ(e.table[0], (linefinder::Box{10, 0, 49, 0}));
}

TEST(FindBandExtents, ColumnsBeyondTheRegionOfAWidePageAreIgnored)
{
    Extents e;
    e.table[0] = {0, 5, 0, 5};
    // Ink runs past the region's right edge, so right is clipped to the region's last column,
    // PageWidth - 1.
    e.Run(TestPage(PageWidth + 100, PageHeight).Ink(600, PageWidth + 100, 5, 6), 1);
    EXPECT_EQ(e.table[0], (linefinder::Box{600, 5, 639, 5}));
}

TEST(FindBandExtents, CountZeroReadsNothing)
{
    Extents e;
    e.table[0] = {3, 0, 4, 0};
    e.colCounts.fill(9);
    const analysis::AnalysisBytes empty; // any row read would throw
    analysis::FindBandExtents(empty, e.colCounts, e.table, 0);
    EXPECT_EQ(e.table[0], (linefinder::Box{3, 0, 4, 0}));
    // With lineCount 0 the column counts keep their 9s, so they are not cleared when no band is
    // measured.
    EXPECT_EQ(e.colCounts[0], 9);
}

} // namespace
