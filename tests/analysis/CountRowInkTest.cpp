/*
 * Checks that analysis::CountRowInk writes, for each row of the top-left PageWidth by PageHeight
 * region, the number of analysis bytes other than 255, and that it returns the largest of those
 * counts. Each test builds a TestPage, decodes it and wraps it with InkBytes. It then checks the
 * counts array and the return value on pages that are blank, larger, narrower, shorter than the
 * region, or empty.
 */
#include "analysis/LineBands.h"
#include "analysis/geometry/PageGeometry.h"
#include "platform/core/Exception.h"
#include "support/TestPage.h"

#include <gtest/gtest.h>

#include <array>

namespace {



TEST(CountRowInk, CountsEveryByteBut255AndReturnsTheMaximum)
{
    TestPage page(PageWidth, PageHeight);
    // Ranges are half-open in both directions, so this call inks columns 0 to 4 of row 0 with byte
    // 0.
    page.Ink(0, 5, 0, 1, 0);           // row 0: five pixels of index 0
    page.Ink(100, 110, 7, 8, 254);     // row 7: ten of the lightest ink
    // Bytes 1 and 200 are ink too, since only 255 is background, so row 479 counts 2.
    page.Set(0, 479, 1).Set(639, 479, 200);
    std::array<std::int32_t, PageHeight> counts;
    // Starting from -1 shows any row the function failed to write.
    counts.fill(-1);

    // The maximum is row 7's 10, which beats row 0's 5 and row 479's 2.
    EXPECT_EQ(analysis::CountRowInk(analysis::InkBytes(page.Decoded()), counts, PageWidth), 10);
    EXPECT_EQ(counts[0], 5);
    EXPECT_EQ(counts[7], 10);
    EXPECT_EQ(counts[479], 2);
    // A row without ink is written as 0 rather than left at -1.
    EXPECT_EQ(counts[1], 0);
}

TEST(CountRowInk, BlankPageHasMaximumZero)
{
    std::array<std::int32_t, PageHeight> counts;
    // A 7 in every entry shows that every row is cleared, not only the inked ones.
    counts.fill(7);
    EXPECT_EQ(analysis::CountRowInk(analysis::InkBytes(TestPage(PageWidth, PageHeight).Decoded()), counts, PageWidth), 0);
    for (const auto n : counts)
        EXPECT_EQ(n, 0);
}

TEST(CountRowInk, ReadsOnlyTheTopLeftRegionOfALargerPage)
{
    // Everything outside the region is inked, so reading any byte beyond it would raise a count.
    TestPage page(PageWidth + 60, PageHeight + 20);
    page.Ink(PageWidth, PageWidth + 60, 0, PageHeight + 20); // right of the region
    page.Ink(0, PageWidth, PageHeight, PageHeight + 20);     // below it
    // This is the only ink inside the region, in its last column on row 3, so the maximum is 1.
    page.Set(PageWidth - 1, 3);
    std::array<std::int32_t, PageHeight> counts{};

    EXPECT_EQ(analysis::CountRowInk(analysis::InkBytes(page.Decoded()), counts, PageWidth), 1);
    EXPECT_EQ(counts[3], 1);
}

TEST(CountRowInk, NarrowPageCountsMissingColumnsAsBackground)
{
    // Columns 100 onward do not exist on this page and read as background rather than failing.
    TestPage page(100, PageHeight);
    page.Ink(0, 100, 5, 6);
    std::array<std::int32_t, PageHeight> counts{};

    EXPECT_EQ(analysis::CountRowInk(analysis::InkBytes(page.Decoded()), counts, PageWidth), 100);
    EXPECT_EQ(counts[5], 100);
}

TEST(CountRowInk, ShortPageFailsAtTheFirstMissingRowAfterCountingTheRowsAbove)
{
    // Rows 300 onward are absent, so the pass throws when it reaches row 300, after row 299's
    // three pixels are already counted.
    TestPage page(PageWidth, 300);
    page.Ink(0, 3, 299, 300);
    std::array<std::int32_t, PageHeight> counts;
    counts.fill(-1);

    try {
        analysis::CountRowInk(analysis::InkBytes(page.Decoded()), counts, PageWidth);
        FAIL() << "a page of 300 rows was counted to row 479";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Scan line index out of range");
    }
    EXPECT_EQ(counts[299], 3);
    EXPECT_EQ(counts[300], 0); // cleared before the pass, never counted
}

TEST(CountRowInk, EmptyPageFailsAtRowZero)
{
    // A default TBitmap has no rows, so the very first row read throws.
    TBitmap empty;
    std::array<std::int32_t, PageHeight> counts{};
    EXPECT_THROW(analysis::CountRowInk(analysis::InkBytes(empty.Decoded()), counts, PageWidth), Exception);
}

} // namespace
