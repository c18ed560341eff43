#pragma once

// Reading the marker segments of a JPEG file before its first scan, and the
// first image directory of the TIFF structure an Exif segment holds: what
// the EXIF orientation and the stated resolution are read from.

#include "platform/graphics/codecs/ByteFields.h"
#include "platform/graphics/codecs/TiffDirectory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace jpeg {

// Calls visit(marker, body) for each segment after SOI up to the first scan
// (FF, marker, 2-byte length, body), until visit returns true.
template <typename Visit>
void ForEachSegment(std::span<const std::uint8_t> file, Visit visit)
{
    const ByteFields f{file};
    std::size_t at = 2;
    while (f.Has(at, 4) && file[at] == 0xFF) {
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return;
        const std::size_t length = f.U16(at + 2);
        if (length < 2 || !f.Has(at + 2, length))
            return;
        if (visit(marker, file.subspan(at + 4, length - 2)))
            return;
        at += 2 + length;
    }
}

// The body of segment `marker` whose body starts with `signature`, without
// the signature; nothing where there is none.
inline std::optional<std::span<const std::uint8_t>> SegmentBody(std::span<const std::uint8_t> file, std::uint8_t marker,
                                                                std::string_view signature)
{
    std::optional<std::span<const std::uint8_t>> found;
    ForEachSegment(file, [&](std::uint8_t m, std::span<const std::uint8_t> body) {
        if (m != marker || body.size() < signature.size() ||
            std::memcmp(body.data(), signature.data(), signature.size()) != 0)
            return false;
        found = body.subspan(signature.size());
        return true;
    });
    return found;
}

// The TIFF structure of the file's Exif segment (APP1 "Exif\0\0"), with its
// byte order; nothing where it has none or its header is not TIFF's.
inline std::optional<ByteFields> ExifTiff(std::span<const std::uint8_t> file)
{
    const auto body = SegmentBody(file, 0xE1, std::string_view("Exif\0\0", 6));
    if (!body || body->size() < 8)
        return std::nullopt;
    ByteFields f{*body};
    if ((*body)[0] == 'I' && (*body)[1] == 'I')
        f.bigEndian = false;
    else if ((*body)[0] != 'M' || (*body)[1] != 'M')
        return std::nullopt;
    if (f.U16(2) != 42)
        return std::nullopt;
    return f;
}

// The offset of IFD0's 12-byte entry for `tag`, of `type` and count 1;
// nothing where there is none.
inline std::optional<std::size_t> Ifd0Entry(const ByteFields& f, std::uint32_t tag, std::uint32_t type)
{
    const std::size_t ifd = f.U32(4);
    std::optional<std::size_t> found;
    tiff::ForEachEntry(f, tiff::Classic, ifd, f.U16(ifd), [&](const tiff::Entry& entry) {
        if (entry.tag == tag && entry.type == type && entry.count == 1)
            found = static_cast<std::size_t>(entry.at);
        return found.has_value();
    });
    return found;
}

} // namespace jpeg
