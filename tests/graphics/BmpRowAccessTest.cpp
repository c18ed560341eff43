// Row access on decoded pages: 8-bit pages give the palette index as stored
// whatever the palette says, other depths give whiteness in their analysis
// bytes, and row 0 is the top row whichever way the file stores its rows.
#include "platform/bitmap/Bitmap.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/encoders/BmpWriter.h"
#include "platform/graphics/ImageColours.h"
#include "support/ImageBytes.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Row(const TBitmap& bitmap, int row)
{
    const auto bytes = bitmap.ScanLine(row);
    return {bytes.begin(), bytes.end()};
}

// Row `row` of the bitmap's analysis bytes.
std::vector<std::uint8_t> InkRow(const TBitmap& bitmap, int row)
{
    const analysis::AnalysisBytes ink = analysis::InkBytes(bitmap.Decoded());
    return {ink.Row(row).begin(), ink.Row(row).end()};
}

TBitmap& Load(TBitmap& bitmap, const BmpEncoding& encoding)
{
    bitmap.Assign(DecodeBmp(EncodeBmp(encoding)));
    return bitmap;
}

BmpEncoding Indexed8(int width, int height, std::vector<std::uint32_t> palette, std::vector<std::uint32_t> values)
{
    BmpEncoding e;
    e.width = width;
    e.height = height;
    e.palette = std::move(palette);
    e.values = std::move(values);
    return e;
}

TEST(BmpRowAccess, EightBitRowsAreTheStoredIndicesWhateverThePaletteSays)
{
    // Index 255 is black and index 0 is white: 255 is still background.
    std::vector<std::uint32_t> palette(256, 0x808080);
    palette[0] = 0xFFFFFF;
    palette[255] = 0x000000;
    for (const bool topDown : {false, true}) {
        for (const BmpCompression compression : {BmpCompression::Rgb, BmpCompression::Rle8}) {
            if (topDown && compression == BmpCompression::Rle8)
                continue;
            BmpEncoding e = Indexed8(4, 3, palette, {255, 255, 0, 7, 0, 1, 2, 3, 255, 254, 253, 252});
            e.topDown = topDown;
            e.compression = compression;
            TBitmap bitmap;
            Load(bitmap, e);
            EXPECT_EQ(Row(bitmap, 0), (std::vector<std::uint8_t>{255, 255, 0, 7}));
            EXPECT_EQ(Row(bitmap, 1), (std::vector<std::uint8_t>{0, 1, 2, 3}));
            EXPECT_EQ(Row(bitmap, 2), (std::vector<std::uint8_t>{255, 254, 253, 252}));
            EXPECT_EQ(InkRow(bitmap, 0), Row(bitmap, 0)) << "the analysis reads the indices";
            EXPECT_EQ(ColourAt(bitmap.Decoded(), 0, 0), 0xFF000000u) << "index 255 shows its own colour, black";
            EXPECT_EQ(ColourAt(bitmap.Decoded(), 2, 0), 0xFFFFFFFFu);
        }
    }
}

TEST(BmpRowAccess, DecodingIntoAnImageThatHeldAnotherPageGivesTheFreshPage)
{
    std::vector<std::uint32_t> palette(256, 0x808080);
    palette[3] = 0x123456;
    palette[255] = 0x000000;
    BmpEncoding rle = Indexed8(4, 2, palette, {3, 3, 255, 9, 0, 255, 3, 1});
    rle.compression = BmpCompression::Rle8;
    BmpEncoding trueColour = Indexed8(2, 1, {}, {0xFFFFFF, 0x010203});
    trueColour.bitsPerPixel = 24;
    for (const BmpEncoding& e : {Indexed8(4, 2, palette, {3, 3, 255, 9, 0, 255, 3, 1}), rle, trueColour}) {
        const auto file = EncodeBmp(e);
        const Image complete = DecodeBmp(file);
        // A larger page of another format first, whose buffers are reused.
        Image reused = DecodeBmp(EncodeBmp(Indexed8(9, 7, {0x123456}, std::vector<std::uint32_t>(63, 0))));
        MemorySource source(file);
        DecodeBmp(source, reused);

        EXPECT_EQ(reused.format, complete.format);
        EXPECT_EQ(AllStoredBytes(reused), AllStoredBytes(complete));
        EXPECT_EQ(AllInkBytes(reused), AllInkBytes(complete));
        EXPECT_EQ(AllColours(reused), AllColours(complete));
        EXPECT_EQ(reused.skipped, complete.skipped);
    }
}

TEST(BmpRowAccess, ShortPalettesKeepIndicesAndShowMissingEntriesBlack)
{
    // Three colours; the data uses indices up to 200.
    const Image eight = DecodeBmp(EncodeBmp(Indexed8(4, 1, {0xFFFFFF, 0x00FF00, 0x123456}, {0, 2, 3, 200})));
    EXPECT_EQ(AllInkBytes(eight), (std::vector<std::uint8_t>{0, 2, 3, 200}));
    EXPECT_EQ(AllColours(eight), (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF123456, 0xFF000000, 0xFF000000}));

    // Four bits, two colours, the count field left 0: the data offset says
    // how many entries the file holds.
    BmpEncoding four = Indexed8(4, 1, {0x000000, 0xFFFFFF}, {1, 0, 2, 15});
    four.bitsPerPixel = 4;
    four.writeColorsUsed = false;
    for (const std::uint32_t header : {12u, 40u}) {
        four.headerSize = header;
        const Image image = DecodeBmp(EncodeBmp(four));
        EXPECT_EQ(AllInkBytes(image), (std::vector<std::uint8_t>{255, 0, 0, 0})) << header;
        EXPECT_EQ(AllColours(image), (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000}))
            << header;
    }
}

TEST(BmpRowAccess, OtherDepthsGiveWhitenessWithAlphaIgnored)
{
    BmpEncoding e;
    e.width = 5;
    e.height = 1;
    e.bitsPerPixel = 32;
    // White with no alpha, white with full alpha, almost white, black, grey.
    e.values = {0x00FFFFFF, 0xFFFFFFFF, 0x00FFFFFE, 0xFF000000, 0x00808080};
    TBitmap bitmap;
    EXPECT_EQ(InkRow(Load(bitmap, e), 0), (std::vector<std::uint8_t>{255, 255, 0, 0, 0}));
    // A white 1-bit pixel is background whichever index holds white.
    BmpEncoding bilevel = Indexed8(3, 1, {0xFFFFFF, 0x000000}, {0, 1, 0});
    bilevel.bitsPerPixel = 1;
    EXPECT_EQ(InkRow(Load(bitmap, bilevel), 0), (std::vector<std::uint8_t>{255, 0, 255}));
}

TEST(BmpRowAccess, NarrowChannelsScaleToTheFullRange)
{
    struct Case {
        std::uint32_t mask;
        std::uint32_t value;
        std::uint32_t level;
    };
    const Case cases[] = {
        {0x001F, 0x001F, 255}, {0x001F, 16, 132}, {0x001F, 1, 8},   // 5 bits
        {0x07E0, 32 << 5, 130},                                      // 6 bits
        {0x0001, 1, 255},                                            // 1 bit
        {0x0C00, 0x0800, 170},                                       // 2 bits
        {0xFFC0, 0x8000, 128},                                       // 10 bits keep their top 8
        {0x0000, 0xFFFF, 0},                                         // no bits: 0
    };
    for (const Case& c : cases) {
        BmpEncoding e;
        e.width = 1;
        e.height = 1;
        e.bitsPerPixel = 16;
        e.compression = BmpCompression::BitFields;
        e.masks = {c.mask, 0, 0, 0};
        e.values = {c.value};
        const Image image = DecodeBmp(EncodeBmp(e));
        EXPECT_EQ(ColourAt(image, 0, 0), 0xFF000000u | c.level << 16) << std::hex << c.mask << " " << c.value;
    }
}

} // namespace
