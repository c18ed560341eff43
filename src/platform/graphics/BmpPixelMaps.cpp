/*
 * Maps palette indices and masked pixel values to opaque 0xFFRRGGBB colours. A PaletteMap fixes
 * 256 colours and their whiteness bytes when it is built, then applies them row by row. A
 * ChannelMasks precomputes one table per channel that scales that channel's bits to 8 bits.
 */
#include "platform/graphics/BmpPixelMaps.h"

#include <algorithm>
#include <bit>

namespace bmp {

PaletteMap::PaletteMap(std::span<const std::uint32_t> palette, bool indicesAreRowBytes)
    : indicesAreRowBytes_(indicesAreRowBytes)
{
    colours_.fill(0xFF000000u);
    std::copy_n(palette.begin(), std::min<std::size_t>(palette.size(), colours_.size()), colours_.begin());
    std::transform(colours_.begin(), colours_.end(), rowBytes_.begin(), WhitenessByte);
    greyRamp_ = true;
    // True only when all 256 entries are grey level i; a shorter palette never qualifies, since
    // its black fill differs from grey i for every i above 0.
    for (std::uint32_t i = 0; i < colours_.size(); ++i)
        greyRamp_ = greyRamp_ && colours_[i] == (0xFF000000u | i << 16 | i << 8 | i);
}

void PaletteMap::MapRow(std::span<std::uint8_t> indices, std::span<std::uint32_t> pixels) const
{
    const std::size_t n = std::min(indices.size(), pixels.size());
    const std::uint8_t* __restrict in = indices.data();
    std::uint32_t* __restrict out = pixels.data();
    if (greyRamp_) {
        // The usual palette of a scanned page; this form vectorises.
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t v = in[i];
            out[i] = 0xFF000000u | v << 16 | v << 8 | v;
        }
    } else {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = colours_[in[i]];
    }
    // Runs after the colours are written, because it overwrites the very indices they were read
    // from.
    if (!indicesAreRowBytes_)
        for (std::size_t i = 0; i < n; ++i)
            indices[i] = rowBytes_[indices[i]];
}

ChannelMasks::Channel::Channel(std::uint32_t m) : mask(m)
{
    if (mask == 0)
        return; // an absent channel reads as 0
    shift = std::countr_zero(mask);
    const int width = std::bit_width(mask >> shift);
    reduce = std::max(width - 8, 0);
    const std::uint32_t top = (mask >> shift) >> reduce;
    // Scale is indexed by level, and level is never above top, which is at most 255. For mask
    // 0x7C00: shift 10, width 5, reduce 0, top 31; level 16 scales to (4080 + 15) / 31 = 132, and
    // level 31 to 255.
    for (std::uint32_t level = 0; level <= top; ++level)
        scale[level] = static_cast<std::uint8_t>((level * 255 + top / 2) / top);
}

ChannelMasks::ChannelMasks(const std::array<std::uint32_t, 3>& masks)
    : red_(masks[0]), green_(masks[1]), blue_(masks[2])
{
}

} // namespace bmp
