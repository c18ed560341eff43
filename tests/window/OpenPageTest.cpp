// The window's page: named on the command line, dropped on the window, and
// a grey page read through the binarised ink of its region.

#include "FormFixture.h"

#include "platform/core/Exception.h"
#include "window/PageLoading.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace {

// Writes the page the fixture wrote as testing.bmp into another file with
// ImageMagick's convert, `arguments` before the output name.
void ConvertPage(const std::string& arguments, const std::string& name)
{
    const std::string command = "convert testing.bmp " + arguments + " " + name;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Drops `name` on the window as the window system does.
void DropOn(TForm1& window, const std::string& name)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(name).string()))});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.ClientArea(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.ClientArea(), &drop);
    ASSERT_TRUE(drop.isAccepted());
}

class OpenPage : public FormTest {
protected:
    void TearDown() override
    {
        TForm1::StartPage = "testing.bmp";
        FormTest::TearDown();
    }
};

TEST_F(OpenPage, APageNamedAtStartIsOpenedInAnyFormat)
{
    WritePage(TwoBands());
    ConvertPage("", "page.png");
    std::filesystem::remove("testing.bmp");
    TForm1::StartPage = "page.png";
    TForm1& window = StartWindow();
    EXPECT_TRUE(ShownFailures().empty());
    EXPECT_EQ(At(Client(), 150, 25), kPageInk);
    window.Button1->Click();
    EXPECT_EQ(window.LineCount, 2);
}

TEST_F(OpenPage, ADroppedPageReplacesThePageAndClearsTheLines)
{
    WritePage(TwoBands());
    TForm1& window = StartWindow();
    window.Button1->Click();
    window.Button2->Click();
    ASSERT_EQ(window.LineCount, 2);

    ConvertPage("-flop", "mirrored.tif");
    DropOn(window, "mirrored.tif");
    EXPECT_TRUE(ShownFailures().empty());
    EXPECT_EQ(window.LineCount, 0);
    EXPECT_EQ(window.RowCounts[25], 0);
    EXPECT_EQ(window.LineRects[0], TRect{});
    const QImage client = Client();
    EXPECT_EQ(At(client, 150, 25), kPagePaper);       // the old page's ink is gone
    EXPECT_EQ(At(client, 639 - 150, 25), kPageInk);   // the new page's is there
    EXPECT_EQ(At(client, 0, 20), kPagePaper);         // no marks left
    EXPECT_EQ(At(client, 700, 25), clWhite);          // an empty profile
    window.Button1->Click();
    EXPECT_EQ(window.LineCount, 2);
}

TEST_F(OpenPage, ADroppedFileThatCannotBeReadIsShownInTheUsualBox)
{
    WritePage(TwoBands());
    TForm1& window = StartWindow();
    DropOn(window, "missing.png");
    EXPECT_EQ(TakeOnlyFailure().text, "Cannot open file " + std::filesystem::absolute("missing.png").string() + ".");
    window.Button3->Click();
    EXPECT_TRUE(ShownFailures().empty());
}

TEST_F(OpenPage, AFileThatCannotBeOpenedEmptiesThePageAndKeepsTheSystemsReasonApart)
{
    TBitmap bitmap;
    bitmap.Assign(TwoBands().Decoded());
    try {
        window::LoadFirstPage("missing.png", bitmap);
        ADD_FAILURE() << "missing.png was opened";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot open file missing.png");
        EXPECT_EQ(e.Reason(), "No such file or directory");
    }
    EXPECT_TRUE(bitmap.Empty());
}

TEST_F(OpenPage, AGreyNoisyPageIsReadThroughItsBinarisedInk)
{
    WritePage(TwoBands());
    // Grey paper with noise: every pixel is ink to the exact rule.
    ConvertPage("-seed 1 -colorspace gray +level 0%,85% -attenuate 0.3 +noise Gaussian", "grey.png");
    TForm1::StartPage = "grey.png";
    TForm1& window = StartWindow();
    window.Button1->Click();
    EXPECT_TRUE(ShownFailures().empty());
    ASSERT_EQ(window.LineCount, 2);
    EXPECT_NEAR(window.LineRects[0].Top, 20, 1);
    EXPECT_NEAR(window.LineRects[0].Bottom, 29, 1);
    window.Button2->Click();
    EXPECT_NEAR(window.LineRects[0].Left, 100, 2);
    EXPECT_NEAR(window.LineRects[0].Right, 419, 2);
}

} // namespace
