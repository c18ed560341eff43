// TIFF pages of the layouts scans and archives have: bilevel in every
// compression (CCITT G3 1-D and 2-D, G4, LZW, deflate, PackBits, none) and
// both photometrics, grey of 2 to 16 bits, palette, RGB with and without
// alpha, tiles, separate planes, and several pages in one file.
#include "CodecFixtures.h"
#include "PageExpectations.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/PageImages.h"
#include "platform/graphics/codecs/TiffDecoder.h"
#include "platform/graphics/codecs/TiffPageCount.h"

#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using fixtures::Raster;
using fixtures::TiffPage;

// The value a page must hold at (x, y) for a page written from `page`.
std::uint32_t Expected(const TiffPage& page, int x, int y)
{
    // Samples are scaled from 0..2^bits-1 to 0..255 before each photometric rule is applied.
    const Raster& r = page.raster;
    const double max = (1 << r.bits) - 1;
    const auto level = [&](int c) { return expect::Scaled(r.At(x, y, c), max); };
    switch (page.photometric) {
    // MinIsWhite inverts, so a 1-bit sample of 1 is black, 0.
    case PHOTOMETRIC_MINISWHITE: return static_cast<std::uint32_t>(255 - level(0));
    case PHOTOMETRIC_MINISBLACK:
        // A grey page with alpha holds grey in channel 0 and alpha in channel 1, composited over
        // white.
        return static_cast<std::uint32_t>(page.alpha ? expect::OverWhite(level(0), level(1)) : level(0));
    // Palette pages keep the stored sample as the index.
    case PHOTOMETRIC_PALETTE: return r.At(x, y);
    // Covers RGB: channels 0 to 2 are colour, and channel 3 is alpha when the page has one.
    default: {
        const int a = page.alpha ? level(3) : 255;
        return expect::Rgb(expect::OverWhite(level(0), a), expect::OverWhite(level(1), a), expect::OverWhite(level(2), a));
    }
    }
}

// These are ASSERTs inside a helper, so a failure returns only from this function; the calling
// test then goes on.
void ExpectPage(const Image& image, const TiffPage& page, PixelFormat format)
{
    ASSERT_EQ(image.format, format);
    ASSERT_EQ(image.width, page.raster.width);
    ASSERT_EQ(image.height, page.raster.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_EQ(expect::At(image, x, y), Expected(page, x, y)) << x << "," << y;
}

// Opens the file with TiffPages directly under the default file pixel limit and requires exactly
// one page before decoding it.
Image DecodeOnly(const fixtures::Bytes& file)
{
    TiffPages pages(file, DefaultMaxFilePixels);
    EXPECT_EQ(pages.Count(), 1);
    return pages.Decode(0);
}

TiffPage Page(Raster raster, int photometric, int compression)
{
    return fixtures::MakeTiffPage(std::move(raster), photometric, compression);
}

TEST(TiffDecode, BilevelPagesInEveryCompressionAndPhotometric)
{
    // Six compressions, two photometrics and two fill orders make 24 pages. Each is 37 pixels
    // wide, which is not a multiple of 8, so every row ends in a part byte.
    const int compressions[] = {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE, COMPRESSION_CCITTFAX3,
                                COMPRESSION_CCITTFAX4, COMPRESSION_PACKBITS};
    for (const int compression : compressions)
        for (const int photometric : {PHOTOMETRIC_MINISWHITE, PHOTOMETRIC_MINISBLACK})
            for (const bool lsbFirst : {false, true}) {
                SCOPED_TRACE(testing::Message() << "compression " << compression << " photometric " << photometric
                                                << (lsbFirst ? " lsb first" : ""));
                TiffPage page = Page(fixtures::Pattern(37, 11, 1, 1), photometric, compression);
                page.lsbFirst = lsbFirst;
                ExpectPage(DecodeOnly(fixtures::EncodeTiff({page})), page, PixelFormat::Grey8);
            }
}

TEST(TiffDecode, TwoDimensionalGroup3)
{
    TiffPage page = Page(fixtures::Pattern(40, 9, 1, 1), PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX3);
    // Asks the fixture for two-dimensional Group 3 coding instead of the default.
    page.group3TwoDimensional = true;
    ExpectPage(DecodeOnly(fixtures::EncodeTiff({page})), page, PixelFormat::Grey8);
}

TEST(TiffDecode, GreyOfEveryDepthInBothByteOrders)
{
    // 16-bit samples are scaled from 65535; 2- and 4-bit rows pack several samples into each byte.
    for (const int bits : {2, 4, 8, 16})
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(testing::Message() << bits << " bits" << (bigEndian ? " big-endian" : ""));
            const TiffPage page = Page(fixtures::Pattern(9, 5, 1, bits), PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW);
            ExpectPage(DecodeOnly(fixtures::EncodeTiff({page}, bigEndian)), page, PixelFormat::Grey8);
        }
}

TEST(TiffDecode, PalettePagesKeepIndicesAndMapTheirColours)
{
    for (const int bits : {1, 4, 8})
        for (const bool eightBitMap : {false, true}) {
            SCOPED_TRACE(testing::Message() << bits << " bits" << (eightBitMap ? ", 8-bit values in the map" : ""));
            TiffPage page = Page(fixtures::Pattern(9, 5, 1, bits), PHOTOMETRIC_PALETTE, COMPRESSION_PACKBITS);
            // The map holds red, then green, then blue, each n entries long. For i = 1 on plane 0,
            // v = 37, stored as 37 in 8-bit mode or 37*257+100 = 9609 in 16-bit mode.
            const int n = 1 << bits;
            for (int plane = 0; plane < 3; ++plane)
                for (int i = 0; i < n; ++i) {
                    const int v = (i * 37 + plane * 91) % 256;
                    page.map.push_back(static_cast<std::uint16_t>(eightBitMap ? v : v * 257 + 100));
                }
            const Image image = DecodeOnly(fixtures::EncodeTiff({page}));
            ExpectPage(image, page, bits == 1 ? PixelFormat::Indexed1 : bits == 4 ? PixelFormat::Indexed4 : PixelFormat::Indexed8);
            ASSERT_EQ(image.palette.size(), static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const auto channel = [&](int plane) {
                    const int stored = page.map[static_cast<std::size_t>(plane * n + i)];
                    // Maps whose values all fit in 8 bits are expected to be taken as they are;
                    // otherwise each value is scaled from 65535.
                    return eightBitMap ? stored : expect::Scaled(stored, 65535);
                };
                EXPECT_EQ(image.palette[static_cast<std::size_t>(i)], expect::Rgb(channel(0), channel(1), channel(2))) << i;
            }
        }
}

TEST(TiffDecode, ColourAlphaTilesAndPlanes)
{
    struct Case {
        const char* name;
        TiffPage page;
        PixelFormat format;
    };
    // Takes a copy of the page, applies the change to it, and returns it, so the cases array can
    // stay const.
    const auto with = [](TiffPage p, auto change) {
        change(p);
        return p;
    };
    const Case cases[] = {
        {"rgb8 LZW", Page(fixtures::Pattern(9, 5, 3, 8), PHOTOMETRIC_RGB, COMPRESSION_LZW), PixelFormat::Rgb32},
        {"rgb16 deflate", Page(fixtures::Pattern(9, 5, 3, 16), PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE), PixelFormat::Rgb32},
        {"rgba8", with(Page(fixtures::Pattern(9, 5, 4, 8), PHOTOMETRIC_RGB, COMPRESSION_NONE), [](TiffPage& p) { p.alpha = true; }),
         PixelFormat::Rgb32},
        {"rgb8 planes", with(Page(fixtures::Pattern(9, 5, 3, 8), PHOTOMETRIC_RGB, COMPRESSION_LZW), [](TiffPage& p) { p.separatePlanes = true; }),
         PixelFormat::Rgb32},
        {"rgb8 tiles", with(Page(fixtures::Pattern(35, 20, 3, 8), PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE), [](TiffPage& p) { p.tiled = true; }),
         PixelFormat::Rgb32},
        {"grey8 tiles", with(Page(fixtures::Pattern(35, 20, 1, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW), [](TiffPage& p) { p.tiled = true; }),
         PixelFormat::Grey8},
        {"bilevel tiles", with(Page(fixtures::Pattern(35, 20, 1, 1), PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4), [](TiffPage& p) { p.tiled = true; }),
         PixelFormat::Grey8},
        {"grey8 alpha", with(Page(fixtures::Pattern(9, 5, 2, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE), [](TiffPage& p) { p.alpha = true; }),
         PixelFormat::Grey8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPage(DecodeOnly(fixtures::EncodeTiff({c.page})), c.page, c.format);
    }
}

TEST(TiffDecode, JpegCompressedColourIsClose)
{
    // A flat colour keeps JPEG loss small enough that each channel lands within 3 of its value.
    Raster flat{16, 16, 3, 8, {}};
    for (int i = 0; i < 16 * 16; ++i)
        flat.samples.insert(flat.samples.end(), {200, 100, 50});
    TiffPage page = Page(flat, PHOTOMETRIC_RGB, COMPRESSION_JPEG);
    // With 8 rows per strip the 16-row page has two strips, and the checked pixel at row 9 lies in
    // the second.
    page.rowsPerStrip = 8;
    const Image image = DecodeOnly(fixtures::EncodeTiff({page}));
    ASSERT_EQ(image.format, PixelFormat::Rgb32);
    const std::uint32_t pixel = expect::At(image, 7, 9);
    EXPECT_NEAR(expect::Channel(pixel, 16), 200, 3);
    EXPECT_NEAR(expect::Channel(pixel, 8), 100, 3);
    EXPECT_NEAR(expect::Channel(pixel, 0), 50, 3);
}

TEST(TiffDecode, EveryPageOfAMultiPageFileInAnyOrder)
{
    // Four pages that differ in depth, compression, colour and layout, so each page must be
    // decoded with its own directory.
    TiffPage tiled = Page(fixtures::Pattern(20, 17, 1, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE);
    tiled.tiled = true;
    const std::vector<TiffPage> pages = {
        Page(fixtures::Pattern(37, 11, 1, 1), PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4),
        Page(fixtures::Pattern(9, 5, 3, 8), PHOTOMETRIC_RGB, COMPRESSION_LZW),
        tiled,
        Page(fixtures::Pattern(12, 3, 1, 16), PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE),
    };
    const PixelFormat formats[] = {PixelFormat::Grey8, PixelFormat::Rgb32, PixelFormat::Grey8, PixelFormat::Grey8};
    const auto file = fixtures::EncodeTiff(pages);
    PageImages reader(file);
    ASSERT_EQ(reader.Format(), ImageFormat::Tiff);
    ASSERT_EQ(reader.Count(), 4);
    // Revisits pages out of order, so decoding one page must not disturb the decoding of another.
    for (const int i : {0, 1, 2, 3, 2, 0, 3, 1}) {
        SCOPED_TRACE(testing::Message() << "page " << i);
        ExpectPage(reader.Decode(i), pages[static_cast<std::size_t>(i)], formats[i]);
    }
    const auto all = DecodePageImages(file);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].width, 9);
    // Only indices 0 to 3 exist, so index 4 must throw.
    EXPECT_THROW(reader.Decode(4), Exception);
}

// A classic little-endian TIFF header followed by `count` directories of no
// entries, each pointing at the next; `loop` points the last at the first.
fixtures::Bytes DirectoryChain(int count, bool loop)
{
    // An 8-byte header, then 6 bytes per directory: a zero entry count and a 4-byte next offset.
    // With count 3, the directories sit at 8, 14 and 20, and the file is 26 bytes.
    fixtures::Bytes file(8 + 6 * static_cast<std::size_t>(count), 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = file[1] = 'I';
    file[2] = 42;
    // The first directory's offset, written little-endian like the "II" order mark.
    put32(4, 8);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 8 + 6 * static_cast<std::size_t>(i);
        // Each directory points 6 bytes on; the last points to 0 to end the chain, or back to 8
        // when looping.
        put32(at + 2, i + 1 < count ? static_cast<std::uint32_t>(at + 6) : loop ? 8u : 0u);
    }
    return file;
}

TEST(TiffDecode, PageCountIsBoundedAndLoopsEnd)
{
    const struct {
        int directories;
        bool loop;
        std::size_t pages;
        bool more;
    } cases[] = {
        {3, false, 3, false},
        {5, true, 5, false},
        {MaxTiffPages, false, MaxTiffPages, false},
        {MaxTiffPages + 1, false, MaxTiffPages, true},
        {MaxTiffPages + 500, true, MaxTiffPages, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.directories << " directories");
        const TiffDirectories found = ReadTiffDirectories(DirectoryChain(c.directories, c.loop));
        EXPECT_EQ(found.pixels.size(), c.pages);
        EXPECT_EQ(found.more, c.more);
        // Directories of no entries state no size: each counts as the largest page.
        EXPECT_EQ(found.pixels.front(), MaxImagePixels);
    }
    // A chain whose first directory lies past the end of the file has none.
    fixtures::Bytes nowhere = {'I', 'I', 42, 0, 0xF0, 0, 0, 0};
    EXPECT_THROW(ReadTiffDirectories(nowhere), Exception);
}

TEST(TiffDecode, ABadPageFailsAloneAndTheOthersStayReadable)
{
    const std::vector<TiffPage> pages = {
        Page(fixtures::Pattern(37, 11, 1, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE),
        Page(fixtures::Pattern(37, 11, 1, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE),
        Page(fixtures::Pattern(5, 3, 1, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE),
    };
    auto file = fixtures::EncodeTiff(pages);
    // The second page's strips claim more bytes than the file has: its data
    // is gone, its directory intact.
    TiffPages reader(file, DefaultMaxFilePixels);
    ASSERT_EQ(reader.Count(), 3);
    const Image first = reader.Decode(0);
    // Find the second directory: the first one's next offset.
    const auto u32 = [&](std::size_t at) {
        return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8 | std::uint32_t{file[at + 2]} << 16 |
               std::uint32_t{file[at + 3]} << 24;
    };
    const auto u16 = [&](std::size_t at) { return std::uint32_t{file[at]} | std::uint32_t{file[at + 1]} << 8; };
    const std::size_t ifd0 = u32(4);
    // The next-directory offset follows the 2-byte count and 12-byte entries; with 10 entries it
    // lies at ifd0 + 122.
    const std::size_t ifd1 = u32(ifd0 + 2 + u16(ifd0) * 12);
    bool patched = false;
    for (std::size_t e = 0; e < u16(ifd1); ++e) {
        const std::size_t entry = ifd1 + 2 + e * 12;
        if (u16(entry) != TIFFTAG_STRIPBYTECOUNTS)
            continue;
        // Four strips: their counts are kept elsewhere. Each now claims far
        // more than the file has.
        const std::size_t width = u16(entry + 2) == 3 ? 2 : 4;
        ASSERT_GT(u32(entry + 4) * width, 4u);
        // Filling every byte with 0x7F turns each count into 0x7F7F or 0x7F7F7F7F bytes.
        for (std::size_t b = 0; b < u32(entry + 4) * width; ++b)
            file[u32(entry + 8) + b] = 0x7F;
        patched = true;
    }
    ASSERT_TRUE(patched);
    // A fresh reader over the patched bytes: pages 0 and 2 still decode exactly, and only page 1
    // fails.
    TiffPages damaged(file, DefaultMaxFilePixels);
    ASSERT_EQ(damaged.Count(), 3);
    ExpectPage(damaged.Decode(0), pages[0], PixelFormat::Grey8);
    try {
        damaged.Decode(1);
        FAIL() << "a page without its data decoded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Bitmap image is not valid");
        EXPECT_FALSE(e.Reason().empty());
    }
    ExpectPage(damaged.Decode(2), pages[2], PixelFormat::Grey8);
    EXPECT_EQ(first.width, 37);
}

DecodeOptions FilePixelLimit(std::int64_t pixels)
{
    DecodeOptions options;
    options.maxFilePixels = pixels;
    return options;
}

// A file of `count` pages, all width x height, built by the SharedStripTiff fixture.
fixtures::Bytes SharedStripPages(int count, std::uint32_t width, std::uint32_t height)
{
    return fixtures::SharedStripTiff(std::vector<std::array<std::uint32_t, 2>>(static_cast<std::size_t>(count), {width, height}));
}

TEST(TiffDecode, PagesAreReadWhileTheFilesPixelsFitItsLimit)
{
    // Pages of 64 x 64 (4096 pixels); a limit of 3.5 pages.
    const auto file = SharedStripPages(6, 64, 64);
    // The limit is 14336 pixels. Three 4096-pixel pages (12288) fit and a fourth would reach
    // 16384, so whichever three are read first succeed in any order.
    PageImages pages(file, FilePixelLimit(4096 * 7 / 2));
    ASSERT_EQ(pages.Count(), 6);
    for (const int i : {0, 2, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages.Decode(i).width, 64);
    }
    for (const int i : {5, 3, 4}) {
        SCOPED_TRACE(i);
        try {
            pages.Decode(i);
            ADD_FAILURE() << "decoded past the limit";
        } catch (const Exception& e) {
            // The message names the limit itself, not the pixels that were asked for.
            EXPECT_EQ(e.Message(), FilePixelsMessage(4096 * 7 / 2));
        }
    }
    // Once a page past the limit was asked for, the ones within it still read.
    EXPECT_EQ(pages.Decode(0).height, 64);
}

TEST(TiffDecode, PagesPastThePageLimitAreOneFailureAfterThePagesRead)
{
    // MaxTiffPages + 3 one-pixel pages. Count reports the readable pages plus one more entry,
    // whose decode stands for all the pages past the limit.
    const auto file = SharedStripPages(MaxTiffPages + 3, 1, 1);
    PageImages pages(file);
    ASSERT_EQ(pages.Count(), MaxTiffPages + 1);
    EXPECT_EQ(pages.Decode(0).width, 1);
    EXPECT_EQ(pages.Decode(MaxTiffPages - 1).width, 1);
    try {
        pages.Decode(MaxTiffPages);
        FAIL() << "the page past the limit decoded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), FilePagesMessage(MaxTiffPages));
    }
}

} // namespace
