#include "platform/graphics/codecs/TiffPageCount.h"

#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/CodecSupport.h"

#include <set>

namespace {

std::uint64_t Field(std::span<const std::uint8_t> file, std::uint64_t at, int bytes, bool bigEndian)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        const std::uint8_t b = file[at + static_cast<std::uint64_t>(bigEndian ? i : bytes - 1 - i)];
        value = value << 8 | b;
    }
    return value;
}

// The layout of a directory: classic TIFF has 2-byte entry counts, 12-byte
// entries and 4-byte offsets; BigTIFF 8, 20 and 8.
struct Shape {
    bool bigEndian;
    int countBytes, entryBytes, offsetBytes;
};

// Width x height from the entries of the directory at `at` (its entry
// count read), or MaxImagePixels where either is missing or not a single
// SHORT, LONG or LONG8.
std::int64_t StatedPixels(std::span<const std::uint8_t> file, std::uint64_t at, std::uint64_t entries, const Shape& s)
{
    std::uint64_t sides[2] = {0, 0};
    for (std::uint64_t e = 0; e < entries; ++e) {
        const std::uint64_t entry = at + static_cast<std::uint64_t>(s.countBytes) + e * static_cast<std::uint64_t>(s.entryBytes);
        const std::uint64_t tag = Field(file, entry, 2, s.bigEndian);
        if (tag != 256 && tag != 257)
            continue;
        const std::uint64_t type = Field(file, entry + 2, 2, s.bigEndian);
        const std::uint64_t count = Field(file, entry + 4, s.offsetBytes, s.bigEndian);
        const int size = type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0;
        if (count != 1 || size == 0 || size > s.offsetBytes)
            return MaxImagePixels;
        std::uint64_t& side = sides[tag - 256];
        if (side == 0) // libtiff keeps the first of a repeated tag
            side = Field(file, entry + 4 + static_cast<std::uint64_t>(s.offsetBytes), size, s.bigEndian);
    }
    if (sides[0] == 0 || sides[1] == 0 || sides[0] > MaxImagePixels || sides[1] > MaxImagePixels)
        return MaxImagePixels;
    return static_cast<std::int64_t>(sides[0] * sides[1]);
}

} // namespace

TiffDirectories ReadTiffDirectories(std::span<const std::uint8_t> file)
{
    if (file.size() < 8)
        ThrowInvalidImage("TIFF: header cut short");
    const bool bigEndian = file[0] == 'M';
    const bool big = Field(file, 2, 2, bigEndian) == 43;
    if (big && file.size() < 16)
        ThrowInvalidImage("TIFF: header cut short");
    const Shape s{bigEndian, big ? 8 : 2, big ? 20 : 12, big ? 8 : 4};
    std::uint64_t offset = Field(file, big ? 8 : 4, s.offsetBytes, bigEndian);
    std::set<std::uint64_t> seen;
    TiffDirectories found;
    while (offset != 0 && offset <= file.size() && file.size() - offset >= static_cast<std::uint64_t>(s.countBytes) &&
           seen.insert(offset).second) {
        const std::uint64_t entries = Field(file, offset, s.countBytes, bigEndian);
        const std::uint64_t room = file.size() - offset - static_cast<std::uint64_t>(s.countBytes);
        if (entries > room / static_cast<std::uint64_t>(s.entryBytes) ||
            room - entries * static_cast<std::uint64_t>(s.entryBytes) < static_cast<std::uint64_t>(s.offsetBytes))
            break;
        if (found.pixels.size() == static_cast<std::size_t>(MaxTiffPages)) {
            found.more = true;
            break;
        }
        found.pixels.push_back(StatedPixels(file, offset, entries, s));
        offset = Field(file,
                       offset + static_cast<std::uint64_t>(s.countBytes) + entries * static_cast<std::uint64_t>(s.entryBytes),
                       s.offsetBytes, bigEndian);
    }
    if (found.pixels.empty())
        ThrowInvalidImage("TIFF: no image directory");
    return found;
}
