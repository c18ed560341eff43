// Files that are not valid bitmaps, made by breaking one field of a valid
// file: each is rejected with the one message. Edits that only bend the
// format (ignored fields, a missing last padding) still load.
#include "BmpTestFiles.h"

#include "platform/core/Exception.h"
#include "platform/core/Failures.h"
#include "platform/graphics/codecs/BmpDecoder.h"
#include "platform/graphics/codecs/BmpHeader.h"
#include "platform/graphics/encoders/BmpWriter.h"
#include "platform/graphics/ImageLimits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits of v little-endian at offset at, the byte order of every BMP field;
// vector indexing is unchecked, so at + 1 must lie inside the file.
void Put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Writes v as four little-endian bytes through two Put16 calls, low half first: 0x12345678 becomes
// 78 56 34 12 at at..at+3.
void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

// Field offsets in the file, for a 40-byte (or larger) info header.
constexpr std::size_t HeaderSize = 14, WidthField = 18, HeightField = 22, Planes = 26, Bits = 28, Compression = 30,
                      Offset = 10;

// A valid 5 x 3 page with every value 1; depths up to 8 get a two-entry palette and BitFields gets
// 5-6-5 masks. Width 5 forces row padding: at 8 bits each row is 5 bytes plus 3 to reach 8, and at
// 24 bits it is 15 bytes plus 1, which the byte counts in the short-data and padding edits rely
// on.
BmpEncoding Base(int bitsPerPixel, BmpCompression compression = BmpCompression::Rgb,
                 std::uint32_t headerSize = bmp_header::Info)
{
    BmpEncoding e;
    e.width = 5;
    e.height = 3;
    e.bitsPerPixel = bitsPerPixel;
    e.compression = compression;
    e.headerSize = headerSize;
    if (bitsPerPixel <= 8)
        e.palette = {0xFFFFFF, 0x000000};
    if (compression == BmpCompression::BitFields)
        e.masks = {0xF800, 0x07E0, 0x001F, 0};
    e.values.assign(15, 1);
    return e;
}

// One case: the page to encode and a change applied to its encoded bytes; name becomes the test
// name, so it must be a valid identifier.
struct Edit {
    const char* name;
    BmpEncoding base;
    std::function<void(Bytes&)> change;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Edit& e, std::ostream* os)
{
    *os << e.name;
}

// The load result as text, compared below against "loaded", the invalid-bitmap message or the
// too-large message.
std::string Outcome(const Bytes& bytes) { return bmptest::LoadOutcome(bytes); }

// Why it was rejected, for the failure messages.
std::string Reason(const Bytes& bytes) { return bmptest::LoadReason(bytes); }

// Each entry breaks one rule of a valid encoding. With Base(8) the pixel data starts at 62 (14
// file header bytes, 40 info bytes, two 4-byte palette entries), so offset 20 lands inside the
// header, and dropping 4 bytes removes the last row's 3 padding bytes and one pixel byte.
// PromisedRowsNotInTheFile asks for 8000 x 8000, 64 million pixels, under the pixel limit, so it
// must fail as invalid, not as too large.
const std::vector<Edit> Rejected = {
    {"EmptyFile", Base(8), [](Bytes& b) { b.clear(); }},
    {"FileHeaderOnly", Base(8), [](Bytes& b) { b.resize(14); }},
    {"NotBmSignature", Base(8), [](Bytes& b) { b[1] = 'A'; }},
    {"HeaderSizeZero", Base(8), [](Bytes& b) { Put32(b, HeaderSize, 0); }},
    {"HeaderSizeBetweenKnownSizes", Base(8), [](Bytes& b) { Put32(b, HeaderSize, 41); }},
    {"HeaderSizePastTheFile", Base(8), [](Bytes& b) { Put32(b, HeaderSize, 124); }},
    {"HeaderSizeHuge", Base(8), [](Bytes& b) { Put32(b, HeaderSize, 0xFFFFFFF0u); }},
    {"FileEndsInsideTheHeader", Base(8, BmpCompression::Rgb, bmp_header::V5), [](Bytes& b) { b.resize(14 + 100); }},
    {"ZeroPlanes", Base(8), [](Bytes& b) { Put16(b, Planes, 0); }},
    {"TwoPlanes", Base(8), [](Bytes& b) { Put16(b, Planes, 2); }},
    {"ZeroBits", Base(8), [](Bytes& b) { Put16(b, Bits, 0); }},
    {"ThreeBits", Base(8), [](Bytes& b) { Put16(b, Bits, 3); }},
    {"SixtyFourBits", Base(32), [](Bytes& b) { Put16(b, Bits, 64); }},
    {"UnknownCompression", Base(8), [](Bytes& b) { Put32(b, Compression, 99); }},
    {"EmbeddedJpeg", Base(24), [](Bytes& b) { Put32(b, Compression, 4); }},
    {"EmbeddedPng", Base(24), [](Bytes& b) { Put32(b, Compression, 5); }},
    {"Rle8WithFourBits", Base(4, BmpCompression::Rle4), [](Bytes& b) { Put32(b, Compression, 1); }},
    {"Rle4WithEightBits", Base(8, BmpCompression::Rle8), [](Bytes& b) { Put32(b, Compression, 2); }},
    {"BitFieldsWithTwentyFourBits", Base(24), [](Bytes& b) { Put32(b, Compression, 3); }},
    {"BitFieldsWithEightBits", Base(8), [](Bytes& b) { Put32(b, Compression, 3); }},
    {"HuffmanInAnOs2Header", Base(8, BmpCompression::Rgb, bmp_header::Os2v2),
     [](Bytes& b) { Put16(b, Bits, 1); Put32(b, Compression, 3); }},
    {"MasksMissingAfterTheHeader", Base(16, BmpCompression::BitFields), [](Bytes& b) { b.resize(14 + 40 + 8); }},
    {"ZeroWidth", Base(8), [](Bytes& b) { Put32(b, WidthField, 0); }},
    {"NegativeWidth", Base(8), [](Bytes& b) { Put32(b, WidthField, static_cast<std::uint32_t>(-5)); }},
    {"ZeroHeight", Base(8), [](Bytes& b) { Put32(b, HeightField, 0); }},
    {"MostNegativeHeight", Base(8), [](Bytes& b) { Put32(b, HeightField, 0x80000000u); }},
    {"TopDownRunLength", Base(8, BmpCompression::Rle8), [](Bytes& b) { Put32(b, HeightField, static_cast<std::uint32_t>(-3)); }},
    {"DataOffsetPastTheFile", Base(8), [](Bytes& b) { Put32(b, Offset, static_cast<std::uint32_t>(b.size() + 1)); }},
    {"DataOffsetInsideTheHeader", Base(8), [](Bytes& b) { Put32(b, Offset, 20); }},
    {"PixelDataOneByteShort", Base(8), [](Bytes& b) { b.resize(b.size() - 4); }},
    {"PixelDataOneByteShort24", Base(24), [](Bytes& b) { b.resize(b.size() - 2); }},
    {"PromisedRowsNotInTheFile", Base(8), [](Bytes& b) { Put32(b, HeightField, 8000); Put32(b, WidthField, 8000); }},
};

// Edits the loader must tolerate: size and count fields it does not rely on, 3 bytes cut that are
// only the last row's padding, a gap before the data, and run-length pages whose stream is
// missing. RunLengthWithoutData keeps the first 62 bytes, headers and palette only; the large one
// is 16384 x 4096, 1 << 26 pixels, inside the limit.
const std::vector<Edit> LoadedEdits = {
    {"Unchanged", Base(8), [](Bytes&) {}},
    {"LastRowWithoutItsPadding", Base(8), [](Bytes& b) { b.resize(b.size() - 3); }},
    {"WrongFileSizeField", Base(8), [](Bytes& b) { Put32(b, 2, 7); }},
    {"WrongImageSizeField", Base(8), [](Bytes& b) { Put32(b, 34, 0xFFFFFFFFu); }},
    {"ColourCountPastTheDepth", Base(8), [](Bytes& b) { Put32(b, 46, 0x12345678); }},
    {"DataOffsetPastThePalette", Base(8), [](Bytes& b) { b.insert(b.begin() + 62, 16, 0); Put32(b, Offset, 62 + 16); }},
    {"RunLengthWithoutData", Base(8, BmpCompression::Rle8), [](Bytes& b) { b.resize(62); }},
    {"LargeRunLengthPageWithoutData", Base(8, BmpCompression::Rle8),
     [](Bytes& b) { Put32(b, WidthField, 1 << 14); Put32(b, HeightField, 1 << 12); }},
};

// Pages past the size limits (ImageLimits.h): the message names the limit.
const std::vector<Edit> TooLargeEdits = {
    {"WidthPastTheSideLimit", Base(8, BmpCompression::Rle8),
     [](Bytes& b) { Put32(b, WidthField, static_cast<std::uint32_t>(MaxImageSide + 1)); Put32(b, HeightField, 1); }},
    {"HeightPastTheSideLimit", Base(8, BmpCompression::Rle8),
     [](Bytes& b) { Put32(b, WidthField, 1); Put32(b, HeightField, static_cast<std::uint32_t>(MaxImageSide + 1)); }},
    {"PixelsPastTheLimit", Base(8, BmpCompression::Rle8),
     [](Bytes& b) { Put32(b, WidthField, 1 << 14); Put32(b, HeightField, (1 << 14) + 1); }},
    {"PixelsPastTheLimitUncompressed", Base(24),
     [](Bytes& b) { Put32(b, WidthField, 1 << 16); Put32(b, HeightField, 1 << 16); }},
};

// One fixture per list so each instantiation checks its own expected outcome.
class BmpRejected : public ::testing::TestWithParam<Edit> {};
class BmpBent : public ::testing::TestWithParam<Edit> {};
class BmpTooLarge : public ::testing::TestWithParam<Edit> {};

// Encodes the case's page afresh and then applies its change, so no edit sees another's bytes.
Bytes Edited(const Edit& e)
{
    Bytes bytes = EncodeBmp(e.base);
    e.change(bytes);
    return bytes;
}

TEST_P(BmpRejected, IsNotAValidBitmap)
{
    const Bytes bytes = Edited(GetParam());
    EXPECT_EQ(Outcome(bytes), "Bitmap image is not valid") << Reason(bytes);
    // An empty reason would mean the rejection does not say which check failed.
    EXPECT_NE(Reason(bytes), "") << "the reason names the field";
}

TEST_P(BmpBent, StillLoads)
{
    const Bytes bytes = Edited(GetParam());
    EXPECT_EQ(Outcome(bytes), "loaded") << Reason(bytes);
}

TEST_P(BmpTooLarge, FailsNamingTheLimit)
{
    const Bytes bytes = Edited(GetParam());
    EXPECT_EQ(Outcome(bytes), PageTooLargeMessage()) << Reason(bytes);
    // The message must print the pixel limit in full: PixelsPastTheLimit exceeds it with 16384 x
    // 16385, while 16384 x 16384 = 268435456 still passes the header checks below.
    EXPECT_NE(PageTooLargeMessage().find("268435456"), std::string::npos);
}

// Real scans fit: A3 at 600 DPI, A0 at 300 DPI, and a page of exactly the
// pixel limit. Only the headers are read, so nothing page-sized is made.
TEST(BmpLimits, LargeScansPassTheHeaderChecks)
{
    // The last two sizes are both 1 << 28 pixels; 65536 x 4096 also shows that a side of 65536 is
    // within MaxImageSide.
    const struct {
        std::uint32_t width, height;
    } sizes[] = {{7016, 9921}, {9933, 14043}, {14043, 9933}, {1u << 14, 1u << 14}, {1u << 16, 1u << 12}};
    for (const auto& size : sizes) {
        // Base(1) keeps the data to a few bytes, so after widening the header the rows are absent:
        // ReadHeader must accept the size while the full load still rejects the file.
        Bytes bytes = EncodeBmp(Base(1));
        Put32(bytes, WidthField, size.width);
        Put32(bytes, HeightField, size.height);
        MemorySource source(bytes);
        const bmp::Header h = bmp::ReadHeader(source);
        EXPECT_EQ(h.width, static_cast<int>(size.width));
        EXPECT_EQ(h.height, static_cast<int>(size.height));
        EXPECT_EQ(Outcome(bytes), "Bitmap image is not valid") << "the rows are not in the file";
    }
}

// Names each instantiated test after its edit, giving for example
// Edits/BmpRejected.IsNotAValidBitmap/ZeroPlanes.
auto NameOf = [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Edits, BmpRejected, ::testing::ValuesIn(Rejected), NameOf);
INSTANTIATE_TEST_SUITE_P(Edits, BmpBent, ::testing::ValuesIn(LoadedEdits), NameOf);
INSTANTIATE_TEST_SUITE_P(Edits, BmpTooLarge, ::testing::ValuesIn(TooLargeEdits), NameOf);

} // namespace
