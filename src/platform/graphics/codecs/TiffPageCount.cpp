/*
 * Walks the chain of image directories in a TIFF or BigTIFF file without decoding any pixels, so
 * that page and pixel limits can be checked before libtiff is asked to decode. ReadTiffDirectories
 * reads the byte order and variant from the header, then follows each directory's next-directory
 * offset, and calls StatedPixels for each directory. StatedPixels visits that directory's entries
 * through tiff::ForEachEntry and multiplies the stated width and height.
 */
#include "platform/graphics/codecs/TiffPageCount.h"

#include "platform/graphics/ImageLimits.h"
#include "platform/graphics/codecs/CodecSupport.h"
#include "platform/graphics/codecs/TiffDirectory.h"

#include <set>

namespace {

// Width x height from the entries of the directory at `offset` (its entry
// count read), or MaxImagePixels where either is missing or not a single
// SHORT, LONG or LONG8.
std::int64_t StatedPixels(const ByteFields& f, const tiff::Layout& layout, std::uint64_t offset, std::uint64_t entries)
{
    // sides[0] is the width (tag 256) and sides[1] the height (tag 257); 0 means that tag has not
    // been seen yet.
    std::uint64_t sides[2] = {0, 0};
    bool stated = true;
    tiff::ForEachEntry(f, layout, offset, entries, [&](const tiff::Entry& entry) {
        if (entry.tag != 256 && entry.tag != 257)
            return false;
        // SHORT (3) is 2 bytes, LONG (4) is 4 and LONG8 (16) is 8; any other type gives 0. A LONG8
        // in a classic file is larger than the 4-byte value field, so it is refused.
        const int size = entry.type == 3 ? 2 : entry.type == 4 ? 4 : entry.type == 16 ? 8 : 0;
        if (entry.count != 1 || size == 0 || size > layout.offsetBytes) {
            stated = false;
            // Returning true stops the walk, so one unreadable side makes the whole page count as
            // MaxImagePixels.
            return true;
        }
        std::uint64_t& side = sides[entry.tag - 256];
        if (side == 0) // libtiff keeps the first of a repeated tag
            side = f.Read(entry.value, size);
        return false;
    });
    // A missing, zero or oversized side charges the page the full MaxImagePixels instead of 0
    // pixels. For example, 2480 x 3508 gives 8,699,840.
    if (!stated || sides[0] == 0 || sides[1] == 0 || sides[0] > MaxImagePixels || sides[1] > MaxImagePixels)
        return MaxImagePixels;
    return static_cast<std::int64_t>(sides[0] * sides[1]);
}

} // namespace

TiffDirectories ReadTiffDirectories(std::span<const std::uint8_t> file)
{
    if (file.size() < 8)
        ThrowInvalidImage("TIFF: header cut short");
    // A first byte of 'M' selects big-endian ("MM"); any other byte is read as little-endian.
    const ByteFields f{file, file[0] == 'M'};
    // Version 43 marks BigTIFF, whose header is 16 bytes with the first offset at byte 8; classic
    // TIFF has it at byte 4.
    const bool big = f.U16(2) == 43;
    if (big && file.size() < 16)
        ThrowInvalidImage("TIFF: header cut short");
    const tiff::Layout& s = big ? tiff::Big : tiff::Classic;
    const auto countBytes = static_cast<std::uint64_t>(s.countBytes);
    const auto entryBytes = static_cast<std::uint64_t>(s.entryBytes);
    const auto offsetBytes = static_cast<std::uint64_t>(s.offsetBytes);
    std::uint64_t offset = f.Read(big ? 8 : 4, s.offsetBytes);
    std::set<std::uint64_t> seen;
    TiffDirectories found;
    // The loop stops at offset 0, at an offset with no room for the entry count, or at an offset
    // already in `seen`, which ends cyclic chains.
    while (offset != 0 && offset <= file.size() && file.size() - offset >= countBytes && seen.insert(offset).second) {
        const std::uint64_t entries = f.Read(offset, s.countBytes);
        const std::uint64_t room = file.size() - offset - countBytes;
        // The test divides instead of multiplying entries by entryBytes, so a huge count cannot
        // overflow. Example, classic: a 1000-byte file with a directory at offset 8 leaves room =
        // 990; 2 entries take 24 bytes, leaving 966, which is at least the 4 needed for the next
        // offset.
        if (entries > room / entryBytes || room - entries * entryBytes < offsetBytes)
            break;
        // The check comes before the push, so at most MaxTiffPages are recorded, and `more` is set
        // only when one further directory fits.
        if (found.pixels.size() == static_cast<std::size_t>(MaxTiffPages)) {
            found.more = true;
            break;
        }
        found.pixels.push_back(StatedPixels(f, s, offset, entries));
        offset = f.Read(offset + countBytes + entries * entryBytes, s.offsetBytes);
    }
    // This is reached when even the header's first directory does not fit in the file.
    if (found.pixels.empty())
        ThrowInvalidImage("TIFF: no image directory");
    return found;
}
