/*
 * Sets a JPEG page's stated resolution from the JFIF APP0 density when that has a usable unit,
 * else from the Exif IFD0 resolution tags. Both paths turn centimetre units into dots per inch;
 * ReadJpegResolution resets the page first so stale values never remain.
 */
#include "platform/graphics/codecs/JpegResolution.h"

#include "platform/graphics/Resolution.h"
#include "platform/graphics/codecs/JpegSegments.h"

#include <string_view>

namespace {

// 1: per inch, 2 (JFIF) or 3 (Exif): per centimetre.
double ToDpi(double value, std::uint32_t unit, std::uint32_t centimetres)
{
    // JFIF codes centimetres as 2 and Exif as 3, so the caller passes which code means
    // centimetres; any other accepted unit is taken as inches.
    return unit == centimetres ? DotsPerInch(value, InchesPerCentimetre) : value;
}

bool ReadJfif(std::span<const std::uint8_t> file, Image& page)
{
    // "JFIF\0", version (2 bytes), units, X density, Y density (2 bytes each).
    const auto body = jpeg::SegmentBody(file, 0xE0, std::string_view("JFIF\0", 5));
    if (!body || body->size() < 7)
        return false;
    const ByteFields f{*body};
    // The unit byte follows the two version bytes; 0 means the densities are only an aspect ratio
    // and is refused.
    const std::uint32_t unit = (*body)[2];
    if (unit != 1 && unit != 2)
        return false;
    SetResolution(page, ToDpi(f.U16(3), unit, 2), ToDpi(f.U16(5), unit, 2));
    // A zero density counts as stated nowhere, so the caller goes on to Exif.
    return page.xDpi > 0;
}

void ReadExif(std::span<const std::uint8_t> file, Image& page)
{
    const auto tiff = jpeg::ExifTiff(file);
    if (!tiff)
        return;
    constexpr std::uint32_t XTag = 0x011A, YTag = 0x011B, UnitTag = 0x0128, ShortType = 3, RationalType = 5;
    const auto rational = [&](std::uint32_t tag) {
        const auto entry = jpeg::Ifd0Entry(*tiff, tag, RationalType);
        if (!entry)
            return 0.0;
        // A rational entry holds an offset to two 32-bit values, numerator then denominator; Has
        // checks both lie inside the segment before they are used.
        const std::size_t at = tiff->U32(*entry + 8);
        const std::uint32_t denominator = tiff->U32(at + 4);
        return tiff->Has(at, 8) && denominator != 0 ? double(tiff->U32(at)) / denominator : 0.0;
    };
    const auto unitEntry = jpeg::Ifd0Entry(*tiff, UnitTag, ShortType);
    // With no ResolutionUnit entry, 2 (inch) is assumed.
    const std::uint32_t unit = unitEntry ? tiff->U16(*unitEntry + 8) : 2;
    if (unit != 2 && unit != 3)
        return;
    SetResolution(page, ToDpi(rational(XTag), unit, 3), ToDpi(rational(YTag), unit, 3));
}

} // namespace

void ReadJpegResolution(std::span<const std::uint8_t> file, Image& page)
{
    // Reset first so a page read before keeps no resolution when neither source states one.
    SetResolution(page, 0, 0);
    if (!ReadJfif(file, page))
        ReadExif(file, page);
}
