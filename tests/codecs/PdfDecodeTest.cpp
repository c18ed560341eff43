// PDF pages rendered at the resolution asked, each page of a file on its
// own, turned pages as shown, the size limits checked before rendering, and
// locked or broken files refused with a reason, poppler saying nothing on
// stderr.
#include "CodecFixtures.h"
#include "PageChecks.h"
#include "PageExpectations.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/PageImages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using fixtures::Bytes;
using fixtures::PdfPage;

// A black bar across the lower left of a square inch: 36 x 18 points from
// the bottom-left corner.
const PdfPage Bar{72, 72, "0 0 0 rg 0 0 36 18 re f", 0};

Image Render(const Bytes& file, double dpi, int index = 0)
{
    PageImages pages(file, DecodeOptions{dpi});
    return pages.Decode(index);
}

TEST(PdfDecode, PagesAreRenderedAtTheResolutionAskedAndStateIt)
{
    const Bytes file = fixtures::MakePdf({Bar});
    for (const double dpi : {100.0, 300.0, 72.0}) {
        SCOPED_TRACE(dpi);
        const Image page = Render(file, dpi);
        checks::ExpectConsistent(page);
        ASSERT_EQ(page.format, PixelFormat::Grey8) << "a black and white page is grey";
        const int side = static_cast<int>(dpi);
        ASSERT_EQ(page.width, side);
        ASSERT_EQ(page.height, side);
        EXPECT_DOUBLE_EQ(page.xDpi, dpi);
        EXPECT_DOUBLE_EQ(page.yDpi, dpi);
        // The bar: the left half, the bottom quarter.
        EXPECT_EQ(expect::At(page, side / 4, side - side / 8), 0u);
        EXPECT_EQ(expect::At(page, side * 3 / 4, side - side / 8), 255u);
        EXPECT_EQ(expect::At(page, side / 4, side / 2), 255u);
    }
}

TEST(PdfDecode, EachPageOnItsOwnTurnedAsShownInColour)
{
    const Bytes file = fixtures::MakePdf({
        Bar,
        {144, 72, "1 0 0 rg 0 0 144 36 re f", 0}, // landscape, red lower half
        {144, 72, "0 0 0 rg 0 0 144 36 re f", 90}, // turned a quarter clockwise
    });
    PageImages pages(file, DecodeOptions{50});
    ASSERT_EQ(pages.Format(), ImageFormat::Pdf);
    ASSERT_EQ(pages.Count(), 3);
    for (const int index : {2, 0, 1, 2}) {
        SCOPED_TRACE(index);
        const Image page = pages.Decode(index);
        checks::ExpectConsistent(page);
        const int width = index == 0 ? 50 : index == 1 ? 100 : 50;
        const int height = index == 0 ? 50 : index == 1 ? 50 : 100;
        ASSERT_EQ(page.width, width);
        ASSERT_EQ(page.height, height);
        if (index == 1) {
            ASSERT_EQ(page.format, PixelFormat::Rgb32);
            EXPECT_EQ(expect::At(page, 50, 40), expect::Rgb(255, 0, 0));
            EXPECT_EQ(expect::At(page, 50, 10), expect::Rgb(255, 255, 255));
        }
        if (index == 2) {
            // The lower half, turned clockwise, is the left half.
            EXPECT_EQ(expect::At(page, 10, 50), 0u);
            EXPECT_EQ(expect::At(page, 40, 50), 255u);
        }
    }
    EXPECT_THROW(pages.Decode(3), Exception);
}

TEST(PdfDecode, APagePastTheLimitsAtThatResolutionIsTooLargeBeforeRendering)
{
    // 200 x 200 inches: 60000 pixels a side at 300 DPI, 20000 at 100 (past
    // the pixel limit), 1000 at 5 (rendered).
    const Bytes file = fixtures::MakePdf({{14400, 14400, "0 0 0 rg 0 0 10 10 re f", 0}});
    for (const double dpi : {300.0, 100.0}) {
        try {
            Render(file, dpi);
            ADD_FAILURE() << "rendered at " << dpi;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), PageTooLargeMessage());
            EXPECT_NE(e.Reason().find("points at"), std::string::npos) << e.Reason();
        }
    }
    EXPECT_EQ(Render(file, 5).width, 1000);

    // A scan whose image is past the limits, on a page that is not: refused
    // before its pixels are read.
    const Bytes scan = fixtures::MakePdf({{72, 36, "q 72 0 0 36 0 0 cm /Im Do Q", 0}}, {},
                                         {"<< /Type /XObject /Subtype /Image /Width 70000 /Height 40 /ColorSpace "
                                          "/DeviceGray /BitsPerComponent 8 /Length 4 >>\nstream\nabcd\nendstream"},
                                         "<< /XObject << /Im 1000 0 R >> >>");
    try {
        Render(scan, 100);
        ADD_FAILURE() << "a scan past the limits was read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), PageTooLargeMessage());
    }
}

// Pages of 1 x 0.5 inches (72 x 36 points, or turned) that draw image 1000
// (`/Im`), rendered where they are not scans at the 100 DPI asked.
struct ScanCase {
    const char* what;
    PdfPage page;
    std::string resources;
    std::vector<std::string> objects; // 1000: the image, 1001: a form
    int width, height;
    double xDpi, yDpi;
    // The image pixel (column, row as stored) that page pixel (x, y) shows,
    // where the page is the image itself.
    std::pair<int, int> (*source)(int x, int y);
};

std::pair<int, int> Upright(int x, int y) { return {x, y}; }

TEST(PdfDecode, AScannedPageGivesItsImageAtItsOwnPixelSizeAndResolution)
{
    const std::string im = "<< /XObject << /Im 1000 0 R >> >>";
    const std::string whole = "q 72 0 0 36 0 0 cm /Im Do Q";
    const std::string font = "<< /XObject << /Im 1000 0 R >> /Font << /F1 << /Type /Font /Subtype /Type1 "
                             "/BaseFont /Helvetica >> >> >>";
    const std::string form = "<< /Type /XObject /Subtype /Form /BBox [0 0 36 18] /Matrix [2 0 0 2 0 0] "
                             "/Resources << /XObject << /Im 1000 0 R >> >> /Length 26 >>\nstream\n"
                             "36 0 0 18 0 0 cm /Im Do   \nendstream";
    const auto turnedClockwise = [](int x, int y) { return std::pair{y, 99 - x}; };
    const auto risingUp = [](int x, int y) { return std::pair{299 - y, x}; };
    const std::vector<ScanCase> cases = {
        {"a 200 DPI scan", {72, 36, whole, 0}, im, {fixtures::PdfGreyImage(200, 100)}, 200, 100, 200, 200, Upright},
        {"pixels taller than wide", {72, 36, whole, 0}, im, {fixtures::PdfGreyImage(300, 100)}, 300, 100, 300, 200,
         Upright},
        {"the page turned a quarter", {72, 36, whole, 90}, im, {fixtures::PdfGreyImage(300, 100)}, 100, 300, 200, 300,
         turnedClockwise},
        {"the image turned in its placement", {36, 72, "q 0 72 -36 0 36 0 cm /Im Do Q", 0}, im,
         {fixtures::PdfGreyImage(300, 100)}, 100, 300, 200, 300, risingUp},
        {"placed by a form's matrix", {72, 36, "/Fm Do", 0}, "<< /XObject << /Fm 1001 0 R >> >>",
         {fixtures::PdfGreyImage(200, 100), form}, 200, 100, 200, 200, Upright},
        {"under an invisible text layer", {72, 36, whole + " BT /F1 12 Tf 3 Tr 2 10 Td (scan) Tj ET", 0}, font,
         {fixtures::PdfGreyImage(200, 100)}, 200, 100, 200, 200, Upright},
        {"masked, so rendered at its resolution", {72, 36, whole, 0}, im,
         {fixtures::PdfGreyImage(200, 100, "/Mask [0 10]")}, 200, 100, 200, 200, nullptr},
        {"an image on half the page", {72, 36, "q 36 0 0 36 0 0 cm /Im Do Q", 0}, im,
         {fixtures::PdfGreyImage(200, 100)}, 100, 50, 100, 100, nullptr},
        {"two images", {72, 36, whole + " " + whole, 0}, im, {fixtures::PdfGreyImage(200, 100)}, 100, 50, 100, 100,
         nullptr},
        {"a background of 4 x 2 pixels", {72, 36, whole, 0}, im, {fixtures::PdfGreyImage(4, 2)}, 100, 50, 100, 100,
         nullptr},
        {"a skewed image", {72, 36, "q 70 6 -3 34 3 0 cm /Im Do Q", 0}, im, {fixtures::PdfGreyImage(200, 100)}, 100,
         50, 100, 100, nullptr},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Image page = Render(fixtures::MakePdf({c.page}, {}, c.objects, c.resources), 100);
        checks::ExpectConsistent(page);
        ASSERT_EQ(page.width, c.width);
        ASSERT_EQ(page.height, c.height);
        EXPECT_DOUBLE_EQ(page.xDpi, c.xDpi);
        EXPECT_DOUBLE_EQ(page.yDpi, c.yDpi);
        if (!c.source)
            continue;
        ASSERT_EQ(page.format, PixelFormat::Grey8);
        int differ = 0;
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) {
                const auto [column, row] = c.source(x, y);
                differ += expect::At(page, x, y) != fixtures::PdfImagePixel(column, row);
            }
        EXPECT_EQ(differ, 0) << "pixels not the image's own";
    }
}

std::string ReasonOf(const Bytes& file)
{
    testing::internal::CaptureStderr();
    std::string reason = "no failure";
    try {
        PageImages pages(file);
        for (int i = 0; i < pages.Count(); ++i)
            pages.Decode(i);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Bitmap image is not valid");
        reason = e.Reason();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "poppler's messages reach stderr";
    return reason;
}

TEST(PdfDecode, LockedBrokenAndCutFilesAreInvalidWithTheirReason)
{
    // A standard security handler whose user password is not empty.
    const std::string encrypt = "<< /Filter /Standard /V 1 /R 2 /O (" + std::string(32, 'o') + ") /U (" +
                                std::string(32, 'u') + ") /P -4 >>";
    const Bytes locked = fixtures::MakePdf({Bar}, "/Encrypt 1000 0 R /ID [<00112233445566778899aabbccddeeff> "
                                                  "<00112233445566778899aabbccddeeff>]",
                                           {encrypt});
    EXPECT_NE(ReasonOf(locked).find("password"), std::string::npos) << ReasonOf(locked);

    std::string garbage = "%PDF-1.4\n";
    for (int i = 0; i < 300; ++i)
        garbage += static_cast<char>(i * 37 + 11);
    EXPECT_EQ(ReasonOf(Bytes(garbage.begin(), garbage.end())).rfind("PDF: ", 0), 0u);

    const Bytes whole = fixtures::MakePdf({Bar, Bar});
    for (const double kept : {0.05, 0.3}) {
        SCOPED_TRACE(kept);
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * kept));
        EXPECT_EQ(ReasonOf(cut).rfind("PDF: ", 0), 0u);
    }
    // Every few bytes overwritten in turn: poppler repairs what it can; each
    // page is consistent or refused with a user's text. (At a low resolution:
    // a page whose box is lost is a whole Letter page.)
    for (std::size_t at = 0; at < whole.size(); at += 5) {
        Bytes damaged = whole;
        damaged[at] = 'x';
        checks::DecodeEveryPage(damaged, DecodeOptions{10});
    }
}

} // namespace
