#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Reads unsigned fields of 1 to 8 bytes from a span in big- or little-endian
// order (a JPEG's segments, a TIFF structure), answering 0 for a field that
// does not lie wholly inside it.
struct ByteFields {
    std::span<const std::uint8_t> bytes;
    bool bigEndian = true;

    bool Has(std::uint64_t at, std::uint64_t count) const { return at <= bytes.size() && count <= bytes.size() - at; }
    std::uint64_t Read(std::uint64_t at, int size) const
    {
        if (!Has(at, static_cast<std::uint64_t>(size)))
            return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | bytes[static_cast<std::size_t>(at) + static_cast<std::size_t>(bigEndian ? i : size - 1 - i)];
        return value;
    }
    std::uint32_t U16(std::uint64_t at) const { return static_cast<std::uint32_t>(Read(at, 2)); }
    std::uint32_t U32(std::uint64_t at) const { return static_cast<std::uint32_t>(Read(at, 4)); }
};
