// The command line's annotated picture is what the window shows after
// "Button1" then "Button2", pixel for pixel.
#include "FormFixture.h"

#include "drawing/AnnotationPicture.h"
#include "linefinder/Lines.h"
#include "platform/graphics/ImageColours.h"
#include "window/PageLoading.h"

#include <filesystem>

namespace {

using AnnotationMatchesWindow = FormTest;

TEST_F(AnnotationMatchesWindow, OnTheSamplePage)
{
    // The window opens testing.bmp in the fixture's fresh folder, so the sample page is copied
    // there under that name.
    std::filesystem::copy_file(LINEFINDER_SAMPLE_PAGE, "testing.bmp");
    TForm1& window = StartWindow();
    window.Button1->Click();
    window.Button2->Click();
    ASSERT_TRUE(ShownFailures().empty());
    const QImage client = Client();

    TBitmap page;
    window::LoadFirstPage(LINEFINDER_SAMPLE_PAGE, page);
    linefinder::Options exact;
    exact.method = linefinder::Method::Exact;
    const Image picture = drawing::ComposeAnnotation(page.Decoded(), linefinder::FindLines(page.Decoded(), exact));

    // ASSERT rather than EXPECT, because a different size would make the loops below read outside
    // one of the two images.
    ASSERT_EQ(picture.width, 769);
    ASSERT_EQ(picture.height, 480);
    // Differing pixels are counted, so a mismatch yields one number rather than a separate failure
    // for each pixel.
    int differing = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            differing += At(client, x, y) != PixelColor(ColourAt(picture, x, y));
    EXPECT_EQ(differing, 0);
    EXPECT_GT(window.LineCount, 1) << "the page has lines to box";
}

} // namespace
