// Fixtures of every depth, header size, compression and row order, written
// by our encoder and decoded again: each pixel's colour and row-access byte.
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/encoders/BmpWriter.h"
#include "support/ImageBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr int Width = 13; // not a multiple of any packing, so rows end mid-byte
constexpr int Height = 5;

// Colours whose channels are all 0 or 255, exact in any channel width.
constexpr std::uint32_t Colours[] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};

struct Layout {
    int bitsPerPixel;
    std::uint32_t headerSize;
    BmpCompression compression;
    bool topDown;
    std::array<std::uint32_t, 4> masks; // those the decoder must read; zero for defaults
};

std::string Name(const Layout& l)
{
    static const char* const compressions[] = {"Rgb", "Rle8", "Rle4", "BitFields", "", "", "AlphaBitFields"};
    std::ostringstream s;
    s << l.bitsPerPixel << "bpp_header" << l.headerSize << "_" << compressions[static_cast<int>(l.compression)]
      << (l.topDown ? "_TopDown" : "_BottomUp");
    if (l.masks[0] != 0)
        s << "_" << std::hex << l.masks[0] << "_" << l.masks[1] << "_" << l.masks[2];
    return s.str();
}

std::vector<Layout> AllLayouts()
{
    using C = BmpCompression;
    std::vector<Layout> all;
    const std::uint32_t headers[] = {12, 16, 40, 52, 56, 64, 108, 124};
    for (const int bits : {1, 2, 4, 8})
        for (const std::uint32_t header : headers)
            for (const bool topDown : {false, true})
                if (!(topDown && header == 12)) // the core header has no sign to flip
                    all.push_back({bits, header, C::Rgb, topDown, {}});
    for (const std::uint32_t header : {40u, 56u, 108u, 124u})
        all.push_back({8, header, C::Rle8, false, {}});
    for (const std::uint32_t header : {40u, 52u, 124u})
        all.push_back({4, header, C::Rle4, false, {}});
    for (const std::uint32_t header : headers)
        for (const bool topDown : {false, true})
            if (!(topDown && header == 12))
                all.push_back({24, header, C::Rgb, topDown, {}});
    for (const bool topDown : {false, true}) {
        all.push_back({16, 40, C::Rgb, topDown, {}});
        all.push_back({16, 64, C::Rgb, topDown, {}});
        all.push_back({32, 40, C::Rgb, topDown, {}});
        all.push_back({32, 16, C::Rgb, topDown, {}});
        for (const std::uint32_t header : {40u, 52u, 56u, 108u, 124u}) {
            all.push_back({16, header, C::BitFields, topDown, {0xF800, 0x07E0, 0x001F, 0}});
            all.push_back({32, header, C::BitFields, topDown, {0x0000FF, 0x00FF00, 0xFF0000, 0}});
            all.push_back({32, header, C::BitFields, topDown, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}});
        }
        all.push_back({16, 40, C::AlphaBitFields, topDown, {0x0F00, 0x00F0, 0x000F, 0xF000}});
        all.push_back({32, 40, C::AlphaBitFields, topDown, {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000}});
        all.push_back({32, 124, C::BitFields, topDown, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}});
    }
    return all;
}

// The picture: a run of five equal pixels, then a varied stretch, so that
// run-length fixtures hold both encoded and absolute runs.
int PatternAt(int x, int y, int modulo)
{
    return (x < 5 ? y : x * 7 + y * 3) % modulo;
}

std::array<std::uint32_t, 4> DefaultMasks(int bitsPerPixel)
{
    if (bitsPerPixel == 16)
        return {0x7C00, 0x03E0, 0x001F, 0x8000};
    return {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
}

// The stored value of a colour whose channels are each 0 or 255, with junk
// in the bits that hold no colour (alpha must not count).
std::uint32_t PackedValue(std::uint32_t rgb, int bitsPerPixel, const std::array<std::uint32_t, 4>& masks)
{
    if (bitsPerPixel == 24)
        return rgb;
    std::uint32_t value = masks[3] & 0x5A5A5A5A;
    if (rgb & 0xFF0000)
        value |= masks[0];
    if (rgb & 0x00FF00)
        value |= masks[1];
    if (rgb & 0x0000FF)
        value |= masks[2];
    return value;
}

struct Fixture {
    BmpEncoding encoding;
    std::vector<std::uint32_t> colours; // expected, top row first
    std::vector<std::uint8_t> rowBytes;
};

Fixture MakeFixture(const Layout& l)
{
    Fixture f;
    BmpEncoding& e = f.encoding;
    e.width = Width;
    e.height = Height;
    e.bitsPerPixel = l.bitsPerPixel;
    e.headerSize = l.headerSize;
    e.compression = l.compression;
    e.topDown = l.topDown;
    const bool indexed = l.bitsPerPixel <= 8;
    const auto masks = l.masks[0] != 0 ? l.masks : DefaultMasks(l.bitsPerPixel);
    e.masks = masks;
    if (indexed) {
        // A full palette of the test colours, white first (index 0, not 255).
        for (std::uint32_t i = 0; i < (1u << l.bitsPerPixel); ++i)
            e.palette.push_back(Colours[i % std::size(Colours)]);
    }
    const int modulo = indexed ? std::min(1 << l.bitsPerPixel, 11) : static_cast<int>(std::size(Colours));
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int k = PatternAt(x, y, modulo);
            const std::uint32_t rgb = Colours[static_cast<std::size_t>(k) % std::size(Colours)];
            e.values.push_back(indexed ? static_cast<std::uint32_t>(k) : PackedValue(rgb, l.bitsPerPixel, masks));
            f.colours.push_back(0xFF000000u | rgb);
            f.rowBytes.push_back(l.bitsPerPixel == 8 ? static_cast<std::uint8_t>(k) : rgb == 0xFFFFFF ? 255 : 0);
        }
    }
    return f;
}

void PrintTo(const Layout& l, std::ostream* os)
{
    *os << Name(l);
}

class BmpFixture : public ::testing::TestWithParam<Layout> {};

TEST_P(BmpFixture, DecodesEveryPixelsColourAndRowByte)
{
    const Fixture f = MakeFixture(GetParam());
    const Image image = DecodeBmp(EncodeBmp(f.encoding));
    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    EXPECT_EQ(AllColours(image), f.colours);
    EXPECT_EQ(AllInkBytes(image), f.rowBytes);
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, BmpFixture, ::testing::ValuesIn(AllLayouts()),
                         [](const ::testing::TestParamInfo<Layout>& info) { return Name(info.param); });

} // namespace
