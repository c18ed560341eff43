/*
 * Checks what the window shows when something goes wrong: a missing or invalid testing.bmp at
 * start, a page shorter than the window reads, threshold texts that are not integers, more than 32
 * bands, and exceptions thrown inside Application->Guarded. Each test writes the page, starts the
 * window and clicks buttons. It then takes the single failure it expects with TakeOnlyFailure and
 * checks the line table and sampled client pixels.
 */
#include "FormFixture.h"

#include <stdexcept>

namespace {

using Failures = FormTest;

TEST_F(Failures, AMissingPageIsReportedAndTheWindowOpensEmpty)
{
    TForm1& window = StartWindow();
    // The notice is raised while the window is being created, before any click.
    const FailureNotice notice = TakeOnlyFailure();
    EXPECT_EQ(notice.text, "Cannot open file testing.bmp.");
    EXPECT_EQ(notice.caption, "window_tests");
    EXPECT_EQ(window.LineRects, nullptr);
    const QImage client = Client();
    EXPECT_EQ(At(client, 100, 100), clBtnFace); // no page, and no overlay surface
    EXPECT_EQ(At(client, 700, 100), clBtnFace); // no panel surface

    window.Button1->Click();
    // Button1 with no page fails with the same text as a page that runs out of rows.
    EXPECT_EQ(TakeOnlyFailure().text, "Scan line index out of range.");
    EXPECT_EQ(At(Client(), 700, 100), clBtnFace);

    // No table to zero: the overlay gets its white surface, which is
    // transparent over the empty page view.
    window.Button3->Click();
    EXPECT_TRUE(ShownFailures().empty());
    EXPECT_EQ(window.Image3->Picture()->Bitmap()->Width(), 640);
    EXPECT_EQ(At(Client(), 100, 100), clBtnFace);
    EXPECT_EQ(window.LineRects, nullptr);

    window.Button2->Click();
    EXPECT_TRUE(ShownFailures().empty());
    EXPECT_EQ(window.LineCount, 0);
}

TEST_F(Failures, AFileThatIsNotABitmapIsReported)
{
    WriteFileBytes("BM this is not a bitmap");
    StartWindow();
    EXPECT_EQ(TakeOnlyFailure().text, "Bitmap image is not valid.");
    EXPECT_EQ(At(Client(), 700, 100), clBtnFace);
}

TEST_F(Failures, AShortPageFailsAtItsFirstMissingRowBeforeAnythingIsDrawn)
{
    // The page has 100 rows, so the first missing row stops Button1; the ink on rows 20..29
    // therefore gets no bar and no mark.
    TestPage page(640, 100);
    page.Ink(100, 420, 20, 30);
    WritePage(page);
    TForm1& window = StartWindow();
    EXPECT_TRUE(ShownFailures().empty());
    window.Button1->Click();
    EXPECT_EQ(TakeOnlyFailure().text, "Scan line index out of range.");
    EXPECT_EQ(window.LineCount, 0);
    const QImage client = Client();
    EXPECT_EQ(At(client, ProfilePanelLeft + 120, 25), clWhite);
    EXPECT_EQ(At(client, 0, 20), kPagePaper);
}

class BadThreshold : public FormTest, public testing::WithParamInterface<const char*> {};

TEST_P(BadThreshold, FailsAfterThePlotLeavingBandsAndMarksAsTheyWere)
{
    TestPage page;
    page.Ink(100, 420, 20, 30).Ink(100, 420, 300, 302);
    WritePage(page);
    TForm1& window = StartWindow();
    window.Edit1->SetText("300");
    window.Button1->Click();
    // A valid first run leaves one band, whose box every bad text must then leave untouched.
    ASSERT_EQ(window.LineCount, 1);
    window.Button2->Click(); // boxes, no marks left on the overlay
    const TRect box = window.LineRects[0];

    window.Edit1->SetText(GetParam());
    window.Button1->Click();
    const FailureNotice notice = TakeOnlyFailure();
    std::string expected = "'";
    expected.append(GetParam()).append("' is not a valid integer value.");
    EXPECT_EQ(notice.text, expected);
    EXPECT_EQ(notice.caption, "window_tests");
    EXPECT_EQ(window.LineCount, 1);
    EXPECT_EQ(window.LineRects[0], box);
    const QImage client = Client();
    EXPECT_EQ(At(client, ProfilePanelLeft + 1, 25), clBlack);
    EXPECT_EQ(At(client, 50, 20), kPagePaper); // no marks
}

// 2147483648 is one more than the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(Texts, BadThreshold, testing::Values("", "abc", "12 ", "1x", "2147483648", "$A"));

TEST_F(Failures, ThirtyThreeBandsKeepAndMarkTheFirst32ThenSaySo)
{
    TestPage page;
    for (int band = 0; band < 33; ++band)
        page.Ink(0, 10, 12 * band, 12 * band + 1); // gaps of 11 blank rows
    WritePage(page);
    TForm1& window = StartWindow();
    window.Button1->Click();
    EXPECT_EQ(TakeOnlyFailure().text, "More than 32 lines: only the first 32 are kept.");
    EXPECT_EQ(window.LineCount, 32);
    // Button1 stores only rows: left and right stay 0, and a one-row band has equal top and
    // bottom.
    EXPECT_EQ(window.LineRects[31], (TRect{0, 372, 0, 372}));
    const QImage client = Client();
    EXPECT_EQ(At(client, 300, 0), clBlue);
    EXPECT_EQ(At(client, 300, 372), clBlue);
    EXPECT_EQ(At(client, 300, 384), kPagePaper);
}

TEST_F(Failures, AnythingThrownIsShownWithItsMessageOrWithAnEmptyText)
{
    // A std::exception's message gets its full stop by the FailureText rule; a thrown int carries
    // no message, so the text is empty.
    Application->Guarded([] { throw std::runtime_error("disk on fire"); });
    EXPECT_EQ(TakeOnlyFailure().text, "disk on fire.");
    Application->Guarded([] { throw 42; });
    EXPECT_EQ(TakeOnlyFailure().text, "");
}

} // namespace
