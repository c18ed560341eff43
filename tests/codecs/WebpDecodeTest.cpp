// WebP pages, lossless and lossy, with and without alpha, decode to Rgb32.
#include "CodecFixtures.h"
#include "PageExpectations.h"

#include "platform/graphics/codecs/WebpDecoder.h"

#include <gtest/gtest.h>

namespace {

// For 3 and then 4 channels, an 11x6 pattern of 8-bit samples is encoded losslessly (true) and
// decoded. Every pixel must equal the source composited over white.
TEST(WebpDecode, LosslessPagesKeepEveryPixelAndAlphaGoesOverWhite)
{
    for (const int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const auto raster = fixtures::Pattern(11, 6, channels, 8);
        const Image page = DecodeWebp(fixtures::EncodeWebp(raster, true));
        ASSERT_EQ(page.format, PixelFormat::Rgb32);
        ASSERT_EQ(page.width, 11);
        ASSERT_EQ(page.height, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 11; ++x) {
                // Three-channel rasters have no alpha sample, so they are treated as fully opaque
                // (255).
                const int a = channels == 4 ? raster.At(x, y, 3) : 255;
                const auto c = [&](int i) { return expect::OverWhite(raster.At(x, y, i), a); };
                ASSERT_EQ(expect::At(page, x, y), expect::Rgb(c(0), c(1), c(2))) << x << "," << y;
            }
    }
}

// A flat 16x16 colour is encoded lossy (false). Only the centre pixel is checked, within 6 per
// channel.
TEST(WebpDecode, LossyPagesAreClose)
{
    fixtures::Raster flat{16, 16, 3, 8, {}};
    // samples starts empty, and 256 pushes of three values fill 16 x 16 pixels of 3 channels.
    for (int i = 0; i < 256; ++i)
        flat.samples.insert(flat.samples.end(), {90, 160, 30});
    const Image page = DecodeWebp(fixtures::EncodeWebp(flat, false));
    const std::uint32_t pixel = expect::At(page, 8, 8);
    // Shifts 16, 8 and 0 are compared with the first, second and third sample.
    EXPECT_NEAR(expect::Channel(pixel, 16), 90, 6);
    EXPECT_NEAR(expect::Channel(pixel, 8), 160, 6);
    EXPECT_NEAR(expect::Channel(pixel, 0), 30, 6);
}

} // namespace
