// PNG pages of every colour type and depth, with and without transparency,
// decode to the pixels the file holds: grey to Grey8, palette to Indexed
// with its colours, colour to Rgb32; 16 bits rounded to 8, alpha over white.
#include "CodecFixtures.h"
#include "PageExpectations.h"

#include "platform/graphics/codecs/PngDecoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <functional>

namespace {

using fixtures::Raster;

// One case: the pattern raster has `channels` samples of `bits` each and is encoded with
// `options`. The decoded page must have `format`, and each pixel must equal `expected`.
struct PngCase {
    const char* name;
    int channels;
    int bits;
    fixtures::PngOptions options;
    PixelFormat format;
    // The value the page must hold at a pixel, from the raster's samples.
    std::function<std::uint32_t(const Raster&, int, int)> expected;
};

// Starts from the fixture's settings for the colour type and adds Adam7 interlacing when asked.
fixtures::PngOptions Options(int colourType, bool interlaced = false)
{
    auto o = fixtures::PngType(colourType);
    o.interlaced = interlaced;
    return o;
}

// A grey sample is scaled from 0..2^bits-1 to the 8-bit range; for 16 bits the maximum is 65535.
std::uint32_t Grey(const Raster& r, int x, int y)
{
    return static_cast<std::uint32_t>(expect::Scaled(r.At(x, y), (1 << r.bits) - 1));
}

// Channel 0 is grey and channel 1 is alpha; both are scaled before the grey is composited over
// white.
std::uint32_t GreyOverWhite(const Raster& r, int x, int y)
{
    const double max = (1 << r.bits) - 1;
    return static_cast<std::uint32_t>(expect::OverWhite(expect::Scaled(r.At(x, y, 0), max), expect::Scaled(r.At(x, y, 1), max)));
}

std::uint32_t Colour(const Raster& r, int x, int y)
{
    const double max = (1 << r.bits) - 1;
    // Three-channel rasters have no alpha and count as fully opaque, 255.
    const int a = r.channels == 4 ? expect::Scaled(r.At(x, y, 3), max) : 255;
    const auto c = [&](int i) { return expect::OverWhite(expect::Scaled(r.At(x, y, i), max), a); };
    return expect::Rgb(c(0), c(1), c(2));
}

// Palette pages keep the raw sample as the colour index rather than looking up its colour.
std::uint32_t Index(const Raster& r, int x, int y) { return r.At(x, y); }

std::vector<PngCase> Cases()
{
    auto palette = Options(PNG_COLOR_TYPE_PALETTE);
    // Sixteen colours, entry i being 0x102030 times i, so entry 2 is 0x204060 and entry 15 is
    // 0xF1E2D0.
    for (int i = 0; i < 16; ++i)
        palette.palette.push_back(static_cast<std::uint32_t>(0x102030 * i) & 0xFFFFFF);
    // tRNS alphas cover only the first four entries; the palette check treats later entries as
    // opaque.
    palette.alphas = {0, 128, 255, 7};
    auto palette8 = palette;
    // Pads to 256 entries so that every 8-bit index in the pattern names a colour.
    palette8.palette.resize(256, 0x336699);
    auto keyed = Options(PNG_COLOR_TYPE_GRAY);
    // Sample 0 is keyed transparent; the grey8_keyed case expects such pixels to come out white,
    // 255.
    keyed.transparentGrey = 0; // the first sample of the pattern
    return {
        {"grey1", 1, 1, Options(PNG_COLOR_TYPE_GRAY), PixelFormat::Grey8, Grey},
        {"grey2", 1, 2, Options(PNG_COLOR_TYPE_GRAY), PixelFormat::Grey8, Grey},
        {"grey4", 1, 4, Options(PNG_COLOR_TYPE_GRAY), PixelFormat::Grey8, Grey},
        {"grey8", 1, 8, Options(PNG_COLOR_TYPE_GRAY), PixelFormat::Grey8, Grey},
        {"grey16", 1, 16, Options(PNG_COLOR_TYPE_GRAY), PixelFormat::Grey8, Grey},
        {"grey8_interlaced", 1, 8, Options(PNG_COLOR_TYPE_GRAY, true), PixelFormat::Grey8, Grey},
        {"grey_alpha8", 2, 8, Options(PNG_COLOR_TYPE_GRAY_ALPHA), PixelFormat::Grey8, GreyOverWhite},
        {"grey_alpha16", 2, 16, Options(PNG_COLOR_TYPE_GRAY_ALPHA), PixelFormat::Grey8, GreyOverWhite},
        {"grey8_keyed", 1, 8, keyed, PixelFormat::Grey8,
         [](const Raster& r, int x, int y) { return r.At(x, y) == 0 ? 255u : r.At(x, y); }},
        {"palette1", 1, 1, palette, PixelFormat::Indexed1, Index},
        {"palette2", 1, 2, palette, PixelFormat::Indexed2, Index},
        {"palette4", 1, 4, palette, PixelFormat::Indexed4, Index},
        {"palette8", 1, 8, palette8, PixelFormat::Indexed8, Index},
        {"rgb8", 3, 8, Options(PNG_COLOR_TYPE_RGB), PixelFormat::Rgb32, Colour},
        {"rgb16", 3, 16, Options(PNG_COLOR_TYPE_RGB), PixelFormat::Rgb32, Colour},
        {"rgb8_interlaced", 3, 8, Options(PNG_COLOR_TYPE_RGB, true), PixelFormat::Rgb32, Colour},
        {"rgba8", 4, 8, Options(PNG_COLOR_TYPE_RGBA), PixelFormat::Rgb32, Colour},
        {"rgba16", 4, 16, Options(PNG_COLOR_TYPE_RGBA), PixelFormat::Rgb32, Colour},
    };
}

TEST(PngDecode, EveryColourTypeAndDepthDecodesToItsSamples)
{
    for (const PngCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Raster raster = fixtures::Pattern(13, 7, c.channels, c.bits);
        auto options = c.options;
        // A depth of `bits` allows at most 2^bits palette entries, so palette1 keeps 2 of the 16
        // colours.
        if (options.colourType == PNG_COLOR_TYPE_PALETTE)
            options.palette.resize(std::min<std::size_t>(options.palette.size(), std::size_t{1} << c.bits));
        // tRNS may not outnumber the palette: for palette1 the alphas {0, 128, 255, 7} shrink to
        // {0, 128}.
        if (options.alphas.size() > options.palette.size())
            options.alphas.resize(options.palette.size());
        const Image page = DecodePng(fixtures::EncodePng(raster, options));
        ASSERT_EQ(page.format, c.format);
        ASSERT_EQ(page.width, 13);
        ASSERT_EQ(page.height, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(expect::At(page, x, y), c.expected(raster, x, y)) << x << "," << y;
        // For palette2 the page palette has 4 entries; any beyond the file's own palette must be
        // opaque black.
        if (IsIndexed(c.format)) {
            // 2^depth colours: the file's, composited over white by their
            // tRNS alpha, then black.
            ASSERT_EQ(page.palette.size(), std::size_t{1} << c.bits);
            for (std::size_t i = 0; i < page.palette.size(); ++i) {
                if (i >= options.palette.size()) {
                    EXPECT_EQ(page.palette[i], 0xFF000000u) << i;
                    continue;
                }
                // An entry with no tRNS value counts as opaque, the same rule as the palette cases
                // use.
                const int a = i < options.alphas.size() ? options.alphas[i] : 255;
                const std::uint32_t rgb = options.palette[i];
                EXPECT_EQ(page.palette[i], expect::Rgb(expect::OverWhite(expect::Channel(rgb, 16), a),
                                                       expect::OverWhite(expect::Channel(rgb, 8), a),
                                                       expect::OverWhite(expect::Channel(rgb, 0), a)))
                    << i;
            }
        }
    }
}

TEST(PngDecode, SixteenBitSamplesRoundToNearest)
{
    // Of 255: 0x00FF is 0.992, 0x01FF 1.988, 0x0080 0.498. Keeping the high
    // byte would give 0, 1, 0.
    Raster r{3, 1, 1, 16, {0x00FF, 0x01FF, 0x0080}};
    const Image page = DecodePng(fixtures::EncodePng(r, Options(PNG_COLOR_TYPE_GRAY)));
    EXPECT_EQ(expect::At(page, 0, 0), 1u);
    EXPECT_EQ(expect::At(page, 1, 0), 2u);
    EXPECT_EQ(expect::At(page, 2, 0), 0u);
}

} // namespace
