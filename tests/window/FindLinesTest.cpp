/*
 * Tests Button1. For each page row it plots a bar in the profile panel, stores each band's first
 * and last rows in LineRects, and draws a blue mark across the page on those rows in an overlay
 * above the page. It also checks that repeating a threshold changes nothing, that a new threshold
 * adds marks without redrawing the plot, and when blue becomes the overlay's transparent colour.
 */
#include "FormFixture.h"

namespace {

constexpr int kPanel = ProfilePanelLeft; // client column of the profile panel's column 0

using FindLines = FormTest;

TEST_F(FindLines, PlotsEachRowsBarAndMarksTheFirstAndLastRowOfEachBand)
{
    WritePage(TwoBands());
    TForm1& window = StartWindow();
    window.Button1->Click();
    EXPECT_TRUE(ShownFailures().empty());
    ASSERT_EQ(window.LineCount, 2);
    // Rows 20..29 have full ink and form one band, and rows 60 and 61 form the second; each is
    // stored with left and right at 0.
    EXPECT_EQ(window.LineRects[0], (TRect{0, 20, 0, 29}));
    EXPECT_EQ(window.LineRects[1], (TRect{0, 60, 0, 61}));

    const QImage client = Client();
    // Bars end after x: 0 for the maximum, 60 for half, 90 for a quarter.
    EXPECT_EQ(At(client, kPanel + 0, 25), clWhite);
    EXPECT_EQ(At(client, kPanel + 1, 25), clBlack);
    EXPECT_EQ(At(client, kPanel + 120, 25), clBlack);
    EXPECT_EQ(At(client, kPanel + 60, 60), clWhite);
    EXPECT_EQ(At(client, kPanel + 61, 60), clBlack);
    EXPECT_EQ(At(client, kPanel + 90, 61), clWhite);
    EXPECT_EQ(At(client, kPanel + 91, 61), clBlack);
    EXPECT_EQ(At(client, kPanel + 120, 10), clWhite);

    for (int row : {20, 29, 60, 61}) {
        EXPECT_EQ(At(client, 0, row), clBlue) << row;
        EXPECT_EQ(At(client, 639, row), clBlue) << row;
    }
    // Column 640 lies past the page and its overlay.
    EXPECT_EQ(At(client, 640, 20), clBtnFace);
    EXPECT_EQ(At(client, 150, 21), kPageInk); // the overlay's white lets the page show
    // Column 50 of row 21 is outside the ink and between marks, so paper shows.
    EXPECT_EQ(At(client, 50, 21), kPagePaper);
}

TEST_F(FindLines, ClickingAgainWithTheSameThresholdChangesNothingVisible)
{
    WritePage(TwoBands());
    TForm1& window = StartWindow();
    window.Button1->Click();
    const QImage first = Client();
    window.Button1->Click();
    EXPECT_EQ(Client(), first);
    EXPECT_EQ(window.LineCount, 2);
}

TEST_F(FindLines, AnotherThresholdAddsItsMarksToTheOldOnesAndLeavesThePlot)
{
    WritePage(TwoBands());
    TForm1& window = StartWindow();
    window.Button1->Click();
    const QImage first = Client();
    window.Edit1->SetText("40");
    // With 40, the two earlier bands come back as one band running from row 20 to row 61.
    window.Button1->Click();
    EXPECT_TRUE(ShownFailures().empty());
    ASSERT_EQ(window.LineCount, 1);
    EXPECT_EQ(window.LineRects[0], (TRect{0, 20, 0, 61}));
    EXPECT_EQ(window.LineRects[1], (TRect{0, 60, 0, 61})); // beyond the count: kept

    const QImage second = Client();
    EXPECT_EQ(second.copy(kPanel, 0, ProfilePanelWidth, PageHeight), first.copy(kPanel, 0, ProfilePanelWidth, PageHeight));
    // Rows 29 and 60 were marks of the first run only; they stay on the overlay.
    EXPECT_EQ(At(second, 300, 29), clBlue);
    EXPECT_EQ(At(second, 300, 60), clBlue);
}

TEST_F(FindLines, AMarkOnTheBottomRowMakesBlueTheTransparentColour)
{
    TestPage page;
    // Ink on rows 470..479 makes a band whose last row, 479, is the page's bottom row.
    page.Ink(100, 420, 470, 480);
    WritePage(page);
    TForm1& window = StartWindow();
    // Before Button1 the page shows through everywhere, ink included.
    EXPECT_EQ(At(Client(), 150, 475), kPageInk);
    window.Button1->Click();
    const QImage client = Client();
    EXPECT_EQ(At(client, 150, 470), kPageInk); // the page shows only through the marks
    EXPECT_EQ(At(client, 150, 479), kPageInk);
    EXPECT_EQ(At(client, 150, 475), clWhite); // the overlay's white hides the rest
}

TEST_F(FindLines, APageWithoutInkDrawsNothingFindsNoBandAndStillReadsTheThreshold)
{
    WritePage(TestPage());
    TForm1& window = StartWindow();
    window.Button1->Click();
    EXPECT_TRUE(ShownFailures().empty());
    EXPECT_EQ(window.LineCount, 0);
    const QImage client = Client();
    for (int row : {0, 240, 479}) {
        EXPECT_EQ(At(client, kPanel + 1, row), clWhite) << row;
        EXPECT_EQ(At(client, 0, row), kPagePaper) << row;
    }

    // No band is needed for the threshold text to be read and rejected.
    window.Edit1->SetText("ten");
    window.Button1->Click();
    EXPECT_EQ(TakeOnlyFailure().text, "'ten' is not a valid integer value.");
}

} // namespace
