// The resolution a page file states reaches the decoded page, in dots per
// inch, in whichever unit the format stores it; a file that states none, or
// only an aspect ratio, gives none.
#include "CodecFixtures.h"

#include "platform/graphics/encoders/BmpWriter.h"
#include "platform/graphics/codecs/PageImages.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>

#include <string>

namespace {

using fixtures::Bytes;

struct Stated {
    std::string name;
    Bytes file;
    double x; // 0: none stated
    double y;
};

// Encodes a 2 x 2 indexed BMP, then overwrites its pels-per-metre fields. These are little-endian
// signed 32-bit values at file bytes 38 and 42.
Bytes Bmp(std::int32_t xPerMetre, std::int32_t yPerMetre)
{
    Bytes file = EncodeIndexed8Bmp(2, 2, GreyScalePalette(), std::vector<std::uint8_t>{0, 1, 2, 3});
    for (int i = 0; i < 4; ++i) {
        // Byte i holds bits 8i to 8i+7, lowest first; a negative value such as -11811 fills its
        // upper bytes with 0xFF.
        file[38 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(xPerMetre >> (8 * i));
        file[42 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(yPerMetre >> (8 * i));
    }
    return file;
}

// A 3 x 2 grey PNG carrying the given per-metre densities; the "png no pHYs" case passes 0 for
// both.
Bytes Png(std::uint32_t xPerMetre, std::uint32_t yPerMetre)
{
    fixtures::PngOptions options = fixtures::PngType(PNG_COLOR_TYPE_GRAY);
    options.xPerMetre = xPerMetre;
    options.yPerMetre = yPerMetre;
    return fixtures::EncodePng(fixtures::Pattern(3, 2, 1, 8), options);
}

// A one-page 3 x 2 grey TIFF, uncompressed, with XResolution, YResolution and ResolutionUnit set
// as given.
Bytes Tiff(float x, float y, int unit)
{
    fixtures::TiffPage page = fixtures::MakeTiffPage(fixtures::Pattern(3, 2, 1, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE);
    page.xResolution = x;
    page.yResolution = y;
    page.resolutionUnit = unit;
    return fixtures::EncodeTiff({page});
}

// A JPEG whose JFIF segment (which the encoder writes first) states
// `unit` (0 aspect only, 1 per inch, 2 per centimetre) and the densities.
Bytes Jfif(int unit, int x, int y)
{
    Bytes file = fixtures::EncodeJpeg(fixtures::Pattern(8, 8, 1, 8));
    // After SOI (FF D8) the APP0 marker is FF E0, then a 2-byte length, then "JFIF" at bytes 6 to
    // 9. The unit sits at byte 13 and the two densities follow it as big-endian 16-bit values.
    if (file.size() < 20 || file[3] != 0xE0 || std::string(file.begin() + 6, file.begin() + 10) != "JFIF")
        throw std::runtime_error("no JFIF segment first");
    file[13] = static_cast<std::uint8_t>(unit);
    file[14] = static_cast<std::uint8_t>(x >> 8);
    file[15] = static_cast<std::uint8_t>(x);
    file[16] = static_cast<std::uint8_t>(y >> 8);
    file[17] = static_cast<std::uint8_t>(y);
    return file;
}

// A JPEG without a JFIF density whose Exif states X and Y resolution as
// rationals, in `unit` (2 inch, 3 centimetre; 0: no unit entry).
Bytes Exif(std::uint32_t x, std::uint32_t y, std::uint32_t denominator, std::uint32_t unit, bool bigEndian)
{
    // Entries for the standard tags XResolution (0x011A) and YResolution (0x011B), of type 5, a
    // rational: numerator, then denominator.
    std::vector<fixtures::ExifEntry> entries = {{0x011A, 5, x, denominator}, {0x011B, 5, y, denominator}};
    // ResolutionUnit (0x0128) is type 3, a short; if the entry is left out, the default-unit case
    // expects inches.
    if (unit != 0)
        entries.push_back({0x0128, 3, unit, 0});
    // The JFIF segment states aspect only, so any density the page gets must come from Exif.
    return fixtures::WithExif(Jfif(0, 1, 1), entries, bigEndian);
}

TEST(Resolution, EachFormatGivesWhatItsFileStates)
{
    // Centimetre cases rely on conversion: 118 per centimetre is 299.72 dpi, yet 300 is expected,
    // as it is for BMP's 11811 per metre. A zero denominator, unit 1, or a negative BMP value must
    // all give none.
    const Stated cases[] = {
        {"bmp 72 dpi as written", Bmp(2835, 2835), 72, 72},
        {"bmp 300 x 600 dpi", Bmp(11811, 23622), 300, 600},
        {"bmp odd pels per metre", Bmp(1000, 1000), 25.4, 25.4},
        {"bmp none", Bmp(0, 0), 0, 0},
        {"bmp negative", Bmp(-11811, 11811), 0, 0},
        {"png 300 dpi", Png(11811, 11811), 300, 300},
        {"png 200 x 100", Png(7874, 3937), 200, 100},
        {"png no pHYs", Png(0, 0), 0, 0},
        {"tiff inch", Tiff(300, 150, RESUNIT_INCH), 300, 150},
        {"tiff fractional inch", Tiff(72.5f, 72.5f, RESUNIT_INCH), 72.5, 72.5},
        {"tiff centimetre", Tiff(118, 118, RESUNIT_CENTIMETER), 300, 300},
        {"tiff no unit", Tiff(300, 300, RESUNIT_NONE), 0, 0},
        {"tiff no resolution", Tiff(0, 0, RESUNIT_INCH), 0, 0},
        {"jpeg jfif per inch", Jfif(1, 400, 300), 400, 300},
        {"jpeg jfif per centimetre", Jfif(2, 118, 236), 300, 600},
        {"jpeg jfif aspect only", Jfif(0, 1, 1), 0, 0},
        {"jpeg jfif zero density", Jfif(1, 0, 0), 0, 0},
        {"jpeg exif inch II", Exif(300, 300, 1, 2, false), 300, 300},
        {"jpeg exif inch MM", Exif(600, 1200, 2, 2, true), 300, 600},
        {"jpeg exif default unit", Exif(150, 150, 1, 0, false), 150, 150},
        {"jpeg exif centimetre", Exif(118, 118, 1, 3, true), 300, 300},
        {"jpeg exif zero denominator", Exif(300, 300, 0, 2, false), 0, 0},
        {"jpeg exif unit none", Exif(300, 300, 1, 1, false), 0, 0},
        {"pnm states none", fixtures::EncodePnm(fixtures::Pattern(3, 2, 1, 8), 5, 255), 0, 0},
    };
    for (const Stated& c : cases) {
        SCOPED_TRACE(c.name);
        PageImages pages(c.file);
        // Each case is a single-page file; page 0 is decoded through PageImages, which chooses the
        // decoder from the bytes.
        const Image page = pages.Decode(0);
        EXPECT_DOUBLE_EQ(page.xDpi, c.x);
        EXPECT_DOUBLE_EQ(page.yDpi, c.y);
    }
}

TEST(Resolution, JfifWinsOverExifAndATurnSwapsTheAxes)
{
    // Exif says 100 x 200, JFIF 300 x 600: JFIF is read.
    const Bytes both = fixtures::WithExif(Jfif(1, 300, 600), {{0x011A, 5, 100, 1}, {0x011B, 5, 200, 1}}, false);
    Image page = PageImages(both).Decode(0);
    EXPECT_DOUBLE_EQ(page.xDpi, 300);
    EXPECT_DOUBLE_EQ(page.yDpi, 600);
    // A quarter turn (orientation 6) shows the stored rows as columns.
    const Bytes turned = fixtures::WithExif(Jfif(1, 300, 600), {{0x0112, 3, 6, 0}}, true);
    page = PageImages(turned).Decode(0);
    EXPECT_DOUBLE_EQ(page.xDpi, 600);
    EXPECT_DOUBLE_EQ(page.yDpi, 300);
}

TEST(Resolution, EachTiffPageHasItsOwn)
{
    // Three pages stating 300, none, and 600 dpi; the third is copied from the first and then
    // changed.
    fixtures::TiffPage first = fixtures::MakeTiffPage(fixtures::Pattern(3, 2, 1, 8), PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE);
    first.xResolution = first.yResolution = 300;
    fixtures::TiffPage second = first;
    second.xResolution = second.yResolution = 0;
    fixtures::TiffPage third = first;
    third.xResolution = third.yResolution = 600;
    const Bytes file = fixtures::EncodeTiff({first, second, third});
    PageImages pages(file);
    ASSERT_EQ(pages.Count(), 3);
    EXPECT_DOUBLE_EQ(pages.Decode(0).xDpi, 300);
    EXPECT_DOUBLE_EQ(pages.Decode(1).xDpi, 0);
    EXPECT_DOUBLE_EQ(pages.Decode(2).yDpi, 600);
    // Decoding page 0 after page 2 must still give its own 300, so no later page's resolution
    // carries over.
    EXPECT_DOUBLE_EQ(pages.Decode(0).yDpi, 300); // back again
}

} // namespace
