#include "platform/graphics/codecs/TiffPageCount.h"

#include "platform/graphics/codecs/CodecSupport.h"

#include <set>
#include <string>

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

} // namespace

int CountTiffPages(std::span<const std::uint8_t> file)
{
    if (file.size() < 8)
        ThrowInvalidImage("TIFF: header cut short");
    const bool bigEndian = file[0] == 'M';
    const bool big = Field(file, 2, 2, bigEndian) == 43;
    if (big && file.size() < 16)
        ThrowInvalidImage("TIFF: header cut short");
    // Classic TIFF: 2-byte entry counts, 12-byte entries, 4-byte offsets;
    // BigTIFF: 8, 20 and 8.
    const int countBytes = big ? 8 : 2, entryBytes = big ? 20 : 12, offsetBytes = big ? 8 : 4;
    std::uint64_t offset = Field(file, big ? 8 : 4, offsetBytes, bigEndian);
    std::set<std::uint64_t> seen;
    int pages = 0;
    while (offset != 0 && offset <= file.size() && file.size() - offset >= static_cast<std::uint64_t>(countBytes) &&
           seen.insert(offset).second) {
        const std::uint64_t entries = Field(file, offset, countBytes, bigEndian);
        const std::uint64_t room = file.size() - offset - static_cast<std::uint64_t>(countBytes);
        if (entries > room / static_cast<std::uint64_t>(entryBytes) ||
            room - entries * static_cast<std::uint64_t>(entryBytes) < static_cast<std::uint64_t>(offsetBytes))
            break;
        if (++pages > MaxTiffPages)
            ThrowInvalidImage("TIFF: more than " + std::to_string(MaxTiffPages) + " pages");
        offset = Field(file, offset + static_cast<std::uint64_t>(countBytes) + entries * static_cast<std::uint64_t>(entryBytes),
                       offsetBytes, bigEndian);
    }
    if (pages == 0)
        ThrowInvalidImage("TIFF: no image directory");
    return pages;
}
