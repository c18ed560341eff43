// JPEG 2000 pages, JP2 files and raw codestreams alike: every layout and
// depth scaled to 8 bits exactly as stored, alpha over white, the stated
// resolution, and hostile files refused with the user's texts.
#include "CodecFixtures.h"
#include "PageChecks.h"
#include "PageExpectations.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/Jpeg2000Decoder.h"
#include "platform/graphics/codecs/PageImages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixtures::Bytes;
using fixtures::Raster;

// One case of the layout test: the channels and bits given to Pattern and the encoder, and the
// PixelFormat the decoded page must have.
struct Layout {
    const char* name;
    int channels;
    int bits;
    PixelFormat format;
};

// Channels 1 and 2 must decode to Grey8 and 3 and 4 to Rgb32, so the alpha of the 2- and 4-channel
// layouts is never kept but composited over white.
constexpr Layout Layouts[] = {
    {"grey 8", 1, 8, PixelFormat::Grey8},   {"grey 1", 1, 1, PixelFormat::Grey8},
    {"grey 4", 1, 4, PixelFormat::Grey8},   {"grey 12", 1, 12, PixelFormat::Grey8},
    {"grey 16", 1, 16, PixelFormat::Grey8}, {"grey alpha", 2, 8, PixelFormat::Grey8},
    {"rgb 8", 3, 8, PixelFormat::Rgb32},    {"rgb 16", 3, 16, PixelFormat::Rgb32},
    {"rgba 8", 4, 8, PixelFormat::Rgb32},
};

TEST(Jpeg2000Decode, EveryLayoutAndDepthAsStoredInBothContainers)
{
    // Every layout runs twice, as a JP2 file and as a raw J2K codestream, so both containers must
    // give the same pixels.
    for (const Layout& l : Layouts)
        for (const bool jp2 : {true, false}) {
            SCOPED_TRACE(testing::Message() << l.name << (jp2 ? " jp2" : " j2k"));
            const Raster r = fixtures::Pattern(13, 7, l.channels, l.bits);
            const Bytes file = fixtures::EncodeJpeg2000(r, jp2);
            PageImages pages(file);
            ASSERT_EQ(pages.Format(), ImageFormat::Jpeg2000);
            ASSERT_EQ(pages.Count(), 1);
            const Image page = pages.Decode(0);
            checks::ExpectConsistent(page);
            ASSERT_EQ(page.format, l.format);
            ASSERT_EQ(page.width, 13);
            ASSERT_EQ(page.height, 7);
            // The full range of a stored sample, against which each sample is scaled to 8 bits:
            // 4095 at 12 bits, 1 at 1 bit. Even at 16 bits, 1 << 16 still fits an int.
            const double max = (1 << l.bits) - 1;
            const bool alpha = l.channels == 2 || l.channels == 4;
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    // Alpha is always the last channel, so channels - 1 indexes it; with no alpha,
                    // a stays 255 and OverWhite changes nothing.
                    const int a = alpha ? expect::Scaled(r.At(x, y, l.channels - 1), max) : 255;
                    const auto level = [&](int c) { return expect::OverWhite(expect::Scaled(r.At(x, y, c), max), a); };
                    // A grey page is compared as its single level, a colour page as the three
                    // levels packed by expect::Rgb.
                    const std::uint32_t want = l.format == PixelFormat::Grey8
                                                   ? static_cast<std::uint32_t>(level(0))
                                                   : expect::Rgb(level(0), level(1), level(2));
                    ASSERT_EQ(expect::At(page, x, y), want) << x << ", " << y;
                }
        }
}

// Only a JP2 header can carry res boxes, so both the file without them and the raw codestream must
// report 0 DPI.
TEST(Jpeg2000Decode, TheResolutionBoxesGiveTheResolution)
{
    const Bytes jp2 = fixtures::EncodeJpeg2000(fixtures::Pattern(4, 4, 1, 8));
    fixtures::Jp2Resolution capture; // 600 x 300 DPI: 23622 and 11811 per metre
    capture.yNumerator = 11811;
    capture.xNumerator = 23622;
    fixtures::Jp2Resolution display; // 150 DPI as 5906 / 1 per metre
    std::memcpy(display.type, "resd", 5);
    display.yNumerator = display.xNumerator = 5906;
    fixtures::Jp2Resolution scaled = display; // 72 DPI as 2835 / 100 x 10^2
    scaled.yNumerator = scaled.xNumerator = 2835;
    scaled.yDenominator = scaled.xDenominator = 100;
    scaled.yExponent = scaled.xExponent = 2;
    const struct {
        const char* name;
        Bytes file;
        double x, y;
    } cases[] = {
        {"none", jp2, 0, 0},
        {"capture", fixtures::WithJp2Resolution(jp2, {capture}), 600, 300},
        {"display only", fixtures::WithJp2Resolution(jp2, {display}), 150, 150},
        {"capture over display", fixtures::WithJp2Resolution(jp2, {display, capture}), 600, 300},
        {"with an exponent", fixtures::WithJp2Resolution(jp2, {scaled}), 72, 72},
        {"codestream", fixtures::EncodeJpeg2000(fixtures::Pattern(4, 4, 1, 8), false), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // DecodeJpeg2000 is called directly here, without going through PageImages.
        const Image page = DecodeJpeg2000(c.file);
        EXPECT_DOUBLE_EQ(page.xDpi, c.x);
        EXPECT_DOUBLE_EQ(page.yDpi, c.y);
    }
}

// A codestream whose SIZ marker declares a page (Xsiz at 8, Ysiz at 12,
// after SOC, SIZ, Lsiz, Rsiz) of one tile (XTsiz at 24, YTsiz at 28).
Bytes Declaring(std::uint32_t width, std::uint32_t height, int channels = 1)
{
    // A raw codestream, so the SIZ offsets written below count from the first byte of the file;
    // the coded data stays that of a 4 x 4 page.
    Bytes file = fixtures::EncodeJpeg2000(fixtures::Pattern(4, 4, channels, 8), false);
    // Writes v big-endian: 70000 = 0x00011170 becomes the bytes 00 01 11 70.
    const auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put(8, width);
    put(12, height);
    // The tile size is set to the image size too, so the page stays a single tile whatever the
    // declared sides.
    put(24, width);
    put(28, height);
    return file;
}

TEST(Jpeg2000Decode, HostileFilesAreRefusedWithTheUsersTexts)
{
    // Each size is past the limits, by one side or by the number of pixels (40000 x 40000 is
    // 1.6e9), and must be refused as too large.
    const Bytes sizes[] = {Declaring(70000, 1), Declaring(40000, 40000), Declaring(0x7FFFFFFF, 0x7FFFFFFF)};
    for (const Bytes& file : sizes) {
        try {
            DecodeJpeg2000(file);
            ADD_FAILURE() << "decoded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), PageTooLargeMessage()) << e.Reason();
        }
    }
    // An RGBA page within the pixel limit whose 32-bit samples pass the
    // decoder's bound.
    const Bytes rgba = Declaring(16000, 16000, 4);
    // 16000 x 16000 is 2.56e8 pixels; at 4 samples of 4 bytes each that is 4.096e9 bytes. The
    // Reason must name samples, so this bound is told apart from the pixel limit.
    try {
        DecodeJpeg2000(rgba);
        ADD_FAILURE() << "decoded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), PageTooLargeMessage());
        EXPECT_NE(e.Reason().find("samples"), std::string::npos) << e.Reason();
    }

    // Garbage after each signature, and files cut short: invalid, saying why.
    Bytes jp2Garbage = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    // SOC then the SIZ marker, followed only by filler.
    Bytes j2kGarbage = {0xFF, 0x4F, 0xFF, 0x51};
    for (int i = 0; i < 200; ++i) {
        // The cast wraps each filler value mod 256: i = 1 gives 48 here and 60 below.
        jp2Garbage.push_back(static_cast<std::uint8_t>(i * 37 + 11));
        j2kGarbage.push_back(static_cast<std::uint8_t>(i * 53 + 7));
    }
    const Bytes whole = fixtures::EncodeJpeg2000(fixtures::Pattern(40, 30, 3, 8));
    std::vector<Bytes> invalid = {jp2Garbage, j2kGarbage};
    // Copies of a valid 40 x 30 RGB JP2 cut to 10 %, 50 % and 90 % of its bytes.
    for (const double kept : {0.1, 0.5, 0.9})
        invalid.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * kept));
    for (const Bytes& file : invalid) {
        // Anything the library prints is captured, because the check below requires that nothing
        // reaches stderr.
        testing::internal::CaptureStderr();
        try {
            PageImages(file).Decode(0);
            ADD_FAILURE() << "decoded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Bitmap image is not valid");
            // rfind from position 0 returns 0 only when the Reason starts with "JPEG 2000: ".
            EXPECT_EQ(e.Reason().rfind("JPEG 2000: ", 0), 0u) << e.Reason();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "openjp2's messages reach stderr";
    }
}

} // namespace
