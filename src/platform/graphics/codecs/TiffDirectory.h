#pragma once

// The entries of a TIFF structure's image directory, read one way for a
// TIFF or BigTIFF file's pages and for the TIFF inside a JPEG's Exif segment.

#include "platform/graphics/codecs/ByteFields.h"

#include <cstdint>

namespace tiff {

// The layout of a directory: classic TIFF has 2-byte entry counts, 12-byte
// entries and 4-byte value counts and offsets; BigTIFF 8, 20 and 8.
struct Layout {
    int countBytes;
    int entryBytes;
    int offsetBytes;
};
inline constexpr Layout Classic{2, 12, 4};
inline constexpr Layout Big{8, 20, 8};

// One entry: where it starts, its tag, its type and its count of values,
// which lie at `value` when they fit there, else at the offset stored there.
struct Entry {
    std::uint64_t at;
    std::uint32_t tag;
    std::uint32_t type;
    std::uint64_t count;
    std::uint64_t value;
};

// Calls visit(entry) for each of the `entries` entries of the directory at
// `offset` (after its count) that lie inside the structure, in order, until
// one does not or visit returns true.
template <typename Visit>
void ForEachEntry(const ByteFields& f, const Layout& layout, std::uint64_t offset, std::uint64_t entries, Visit visit)
{
    for (std::uint64_t e = 0; e < entries; ++e) {
        const std::uint64_t at = offset + static_cast<std::uint64_t>(layout.countBytes) +
                                 e * static_cast<std::uint64_t>(layout.entryBytes);
        if (!f.Has(at, static_cast<std::uint64_t>(layout.entryBytes)))
            return;
        const Entry entry{at, f.U16(at), f.U16(at + 2), f.Read(at + 4, layout.offsetBytes),
                          at + 4 + static_cast<std::uint64_t>(layout.offsetBytes)};
        if (visit(entry))
            return;
    }
}

} // namespace tiff
