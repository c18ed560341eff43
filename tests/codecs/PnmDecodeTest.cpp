// PBM, PGM and PPM pages, plain and raw, of any maxval up to 65535, and the
// header and raster faults that make them invalid.
#include "CodecFixtures.h"
#include "PageExpectations.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/PnmDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixtures::Bytes;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(PnmDecode, EveryKindAndMaxvalDecodesToItsSamples)
{
    struct Case {
        int kind;
        int maxval;
    };
    const Case cases[] = {{1, 1},   {4, 1},   {2, 1},   {2, 255}, {2, 1000}, {5, 7},     {5, 255},
                          {5, 256}, {5, 65535}, {3, 15}, {3, 255}, {6, 255},  {6, 4095}, {6, 65535}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "P" << c.kind << " maxval " << c.maxval);
        const bool colour = c.kind == 3 || c.kind == 6;
        auto raster = fixtures::Pattern(11, 5, colour ? 3 : 1, 16);
        for (auto& s : raster.samples)
            s = static_cast<std::uint16_t>(s % (c.maxval + 1));
        const Image page = DecodePnm(fixtures::EncodePnm(raster, c.kind, c.maxval));
        ASSERT_EQ(page.format, colour ? PixelFormat::Rgb32 : PixelFormat::Grey8);
        ASSERT_EQ(page.width, 11);
        ASSERT_EQ(page.height, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 11; ++x) {
                const auto level = [&](int ch) { return expect::Scaled(raster.At(x, y, ch), c.maxval); };
                const std::uint32_t want = colour ? expect::Rgb(level(0), level(1), level(2))
                                                  : static_cast<std::uint32_t>(level(0));
                ASSERT_EQ(expect::At(page, x, y), want) << x << "," << y;
            }
    }
}

TEST(PnmDecode, CommentsAndSpacingInTheHeaderAndPlainPixels)
{
    const Image page = DecodePnm(Text("P1 # a comment\n#another\n 3\t2 #\n10\n0 1 1\r\n0"));
    ASSERT_EQ(page.width, 3);
    ASSERT_EQ(page.height, 2);
    const std::uint32_t want[] = {0, 255, 255, 0, 0, 255};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expect::At(page, i % 3, i / 3), want[i]) << i;
    // A raw header ends with one white-space byte after maxval; what
    // follows is raster, even a '#'.
    const Image raw = DecodePnm(Text("P5 2 1 255\n#A"));
    EXPECT_EQ(expect::At(raw, 0, 0), static_cast<std::uint32_t>('#'));
    EXPECT_EQ(expect::At(raw, 1, 0), static_cast<std::uint32_t>('A'));
}

TEST(PnmDecode, FaultyFilesAreInvalid)
{
    using namespace std::string_literals;
    const std::string faulty[] = {
        "P5 2 2 255\n\x01\x02\x03"s,       // raster cut short
        "P6 1 1 65535\n\x00\x01\x00\x02"s, // 16-bit raster cut short
        "P5 2 1 0\n\x00\x00"s,             // maxval 0
        "P5 2 1 65536\n\x00\x00\x00\x00"s, // maxval past 16 bits
        "P5 2 1 200\n\xC9\x00"s,           // sample past maxval
        "P5 1 1 1000\n\x03\xE9"s,          // 16-bit sample past maxval
        "P2 2 1 9 3 10"s,                  // plain sample past maxval
        "P2 2 1 9 3 x"s,                   // not a number
        "P3 1 1 255 1 2"s,                 // plain raster cut short
        "P1 2 1 0 2"s,                     // plain PBM digit not 0 or 1
        "P4 9 1\n\x00"s,                   // PBM row of 9 pixels needs 2 bytes
        "P5 2 1 255\x01\x02"s,             // header not ended by white space
        "P5 2"s,                           // header cut short
        "P5 0 1 255\n"s,                   // no columns
        "P4 1 0\n"s,                       // no rows
    };
    for (const std::string& text : faulty) {
        SCOPED_TRACE(text);
        try {
            DecodePnm(Text(text));
            ADD_FAILURE() << "decoded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Bitmap image is not valid");
            EXPECT_FALSE(e.Reason().empty());
        }
    }
}

TEST(PnmDecode, PagesPastTheLimitAreTooLarge)
{
    for (const char* text : {"P5 65537 1 255\n", "P4 20000 20000\n", "P3 99999999999999999999 1 255\n"}) {
        SCOPED_TRACE(text);
        try {
            DecodePnm(Text(text));
            ADD_FAILURE() << "decoded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), PageTooLargeMessage());
        }
    }
}

} // namespace
