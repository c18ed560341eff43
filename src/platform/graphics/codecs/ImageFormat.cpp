/*
 * Tells a page's format from its first bytes by testing signatures in a fixed order, the first
 * match winning. UnknownFormatReason gives a message for formats that are recognised but not read,
 * and ImageFormatName maps each enum value to a display name by its position.
 */
#include "platform/graphics/codecs/ImageFormat.h"

#include <algorithm>
#include <array>

namespace {

// True only when the span holds the whole magic at `at`, so a short file fails rather than reading
// past its end; bytes compare as unsigned so high bytes like 0x89 in a char literal still match.
bool StartsWith(std::span<const std::uint8_t> file, std::string_view magic, std::size_t at = 0)
{
    return file.size() >= at + magic.size() &&
           std::equal(magic.begin(), magic.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

bool IsPnm(std::span<const std::uint8_t> file)
{
    // The second byte must be a digit from 1 to 6, so "P7" (PAM) fails here and is reported by
    // UnknownFormatReason instead.
    if (file.size() < 3 || file[0] != 'P' || file[1] < '1' || file[1] > '6')
        return false;
    const std::uint8_t next = file[2];
    // The third byte must be white space or a comment start, so "P5" followed by other text is not
    // taken as PNM.
    return next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '\v' || next == '\f' ||
           next == '#';
}

} // namespace

ImageFormat SniffImageFormat(std::span<const std::uint8_t> file)
{
    using namespace std::string_view_literals;
    if (StartsWith(file, "\x89PNG\r\n\x1a\n"sv))
        return ImageFormat::Png;
    // The sv literals keep their embedded NUL bytes, which a plain C string would cut off at the
    // first zero.
    if (StartsWith(file, "II*\0"sv) || StartsWith(file, "MM\0*"sv) || StartsWith(file, "II+\0"sv) ||
        StartsWith(file, "MM\0+"sv))
        return ImageFormat::Tiff;
    if (StartsWith(file, "\xFF\xD8\xFF"sv))
        return ImageFormat::Jpeg;
    // A RIFF header alone is not enough: the form type at offset 8 must also match, so other RIFF
    // files stay Unknown.
    if (StartsWith(file, "RIFF"sv) && StartsWith(file, "WEBP"sv, 8))
        return ImageFormat::WebP;
    if (StartsWith(file, "BM"sv))
        return ImageFormat::Bmp;
    if (IsPnm(file))
        return ImageFormat::Pnm;
    if (StartsWith(file, "\0\0\0\x0CjP  \r\n\x87\n"sv) || StartsWith(file, "\xFF\x4F\xFF\x51"sv))
        return ImageFormat::Jpeg2000;
    if (StartsWith(file, "%PDF-"sv))
        return ImageFormat::Pdf;
    return ImageFormat::Unknown;
}

std::string UnknownFormatReason(std::span<const std::uint8_t> head)
{
    using namespace std::string_view_literals;
    if (StartsWith(head, "P7\n"sv))
        return "PAM (P7) files are not read";
    if (StartsWith(head, "GIF8"sv))
        return "GIF files are not read";
    return "not a known image format";
}

std::string_view ImageFormatName(ImageFormat format)
{
    static constexpr std::array<std::string_view, 9> names = {"unknown", "BMP", "PNG",        "TIFF", "JPEG",
                                                              "WebP",    "PNM", "JPEG 2000", "PDF"};
    // Indexed by the enum's value, Unknown being 0, so the array's order must follow the enum's
    // declaration exactly.
    return names[static_cast<std::size_t>(format)];
}
