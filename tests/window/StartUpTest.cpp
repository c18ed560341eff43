/*
 * Checks the window as it first appears. It covers the page drawn in its palette colours, the
 * white profile panel, the face colour elsewhere, and the widget geometry and tab order. It also
 * checks how pages of other sizes are cropped and that Close ends the event loop. Each test writes
 * its page with WritePage before StartWindow opens the window on it.
 */
#include "FormFixture.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>

namespace {

// Ink rows 20..29 across columns 100..419 in black, and row 61 in grey 128.
TestPage SamplePage()
{
    TestPage page;
    // The black block is 10 rows by 320 columns. The single row 61 at index 128 checks that a grey
    // is shown as 0x808080, not as black ink.
    page.Ink(100, 420, 20, 30).Ink(200, 280, 61, 62, 128);
    return page;
}

using StartUp = FormTest;

TEST_F(StartUp, ShowsThePageInItsPaletteColoursWithAWhitePanelAndATransparentOverlay)
{
    WritePage(SamplePage());
    TForm1& window = StartWindow();
    EXPECT_TRUE(ShownFailures().empty());
    EXPECT_EQ(window.Caption(), "Form1");
    EXPECT_EQ(window.Edit1->Text(), "10");

    const QImage client = Client();
    // The page view fills 640 x 480 at the top left, with the panel to its right and the controls
    // below. At row 25, columns 648..768 are the white panel, and 640..647 and 769..779 are face
    // colour around it.
    ASSERT_EQ(client.size(), QSize(780, 565));
    EXPECT_EQ(At(client, 150, 25), kPageInk);
    EXPECT_EQ(At(client, 210, 61), 0x808080u);
    EXPECT_EQ(At(client, 50, 25), kPagePaper);
    EXPECT_EQ(At(client, 639, 479), kPagePaper);
    for (int x : {648, 700, 768})
        EXPECT_EQ(At(client, x, 25), clWhite) << x;
    for (int x : {640, 647, 769, 779})
        EXPECT_EQ(At(client, x, 25), clBtnFace) << x;
    EXPECT_EQ(At(client, 300, 540), clBtnFace);

    ASSERT_NE(window.LineRects, nullptr);
    // Before any button is pressed, all MaxLines entries are the empty rectangle and no lines are
    // counted.
    EXPECT_TRUE(std::all_of(window.LineRects, window.LineRects + MaxLines, [](const TRect& r) { return r == TRect{}; }));
    EXPECT_EQ(window.LineCount, 0);
}

// A page of ink is shown from its top-left, at its own size, cropped to
// the view of 640 x 480: ink up to the last pixel shown, the face colour
// right of it and below it.
struct PageSizeCase {
    const char* name;
    int width;
    int height;
};

class StartUpPageSize : public FormTest, public testing::WithParamInterface<PageSizeCase> {};

TEST_P(StartUpPageSize, IsShownFromItsTopLeftUnstretchedAndCropped)
{
    const PageSizeCase& c = GetParam();
    TestPage page(c.width, c.height);
    page.Ink(0, c.width, 0, c.height);
    WritePage(page);
    StartWindow();
    const QImage client = Client();
    // For 700 x 500 the last shown pixel is (639, 479). For 100 x 50 it is (99, 49). Pixels 0, 2
    // and 5 past it, to the right and below, must be face colour.
    const int shownWidth = std::min(c.width, 640), shownHeight = std::min(c.height, 480);
    EXPECT_EQ(At(client, shownWidth - 1, shownHeight - 1), kPageInk);
    for (const int past : {0, 2, 5}) {
        EXPECT_EQ(At(client, shownWidth + past, 10), clBtnFace) << past << " right of the page";
        EXPECT_EQ(At(client, 10, shownHeight + past), clBtnFace) << past << " below the page";
    }
}

INSTANTIATE_TEST_SUITE_P(StartUp, StartUpPageSize,
                         testing::Values(PageSizeCase{"ALargerPageIsCroppedToTheView", 700, 500},
                                         PageSizeCase{"ASmallerPageIsNotStretched", 100, 50}),
                         [](const testing::TestParamInfo<PageSizeCase>& info) { return std::string(info.param.name); });

TEST_F(StartUp, ClosingTheWindowEndsTheEventLoop)
{
    WritePage(SamplePage());
    StartWindow();
    // The timer fires only after Run starts the loop, so Close runs inside it. Run returning at
    // all shows that closing ended the loop.
    QTimer::singleShot(0, [this] { form->Close(); });
    Application->Run();
    EXPECT_FALSE(form->ClientArea()->isVisible());
}

TEST_F(StartUp, ButtonsAndTheEditBoxAreRealWidgetsInTabOrder)
{
    WritePage(SamplePage());
    TForm1& window = StartWindow();
    EXPECT_EQ(window.Button1->Widget()->geometry(), QRect(16, 496, 75, 25));
    EXPECT_EQ(window.Edit1->Widget()->geometry(), QRect(232, 496, 33, 24));
    EXPECT_EQ(window.Button3->Caption(), "Reset");
    // nextInFocusChain walks the tab order Button1, Edit1, Button2, Button3.
    EXPECT_EQ(window.Button1->Widget()->nextInFocusChain(), window.Edit1->Widget());
    EXPECT_EQ(window.Edit1->Widget()->nextInFocusChain(), window.Button2->Widget());
    EXPECT_EQ(window.Button2->Widget()->nextInFocusChain(), window.Button3->Widget());
    EXPECT_EQ(window.Button3->Widget()->font().pixelSize(), 13);
}

} // namespace
