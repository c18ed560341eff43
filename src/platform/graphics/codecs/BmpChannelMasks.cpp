/*
 * Builds, once per mask, a lookup table that maps a channel's extracted bits to an 8-bit level.
 */
#include "platform/graphics/codecs/BmpChannelMasks.h"

#include <algorithm>
#include <bit>

namespace bmp {

ChannelMasks::Channel::Channel(std::uint32_t m) : mask(m)
{
    if (mask == 0)
        return; // an absent channel reads as 0
    shift = std::countr_zero(mask);
    const int width = std::bit_width(mask >> shift);
    // Channels wider than 8 bits lose their low bits. For example, a 10-bit mask keeps its top 8
    // bits, so `top` never exceeds 255.
    reduce = std::max(width - 8, 0);
    const std::uint32_t top = (mask >> shift) >> reduce;
    // Levels are spread evenly over 0 to 255 with rounding. For a 5-bit mask (top 31), level 16
    // becomes (4080 + 15) / 31 = 132.
    for (std::uint32_t level = 0; level <= top; ++level)
        scale[level] = static_cast<std::uint8_t>((level * 255 + top / 2) / top);
}

ChannelMasks::ChannelMasks(const std::array<std::uint32_t, 3>& masks)
    : red_(masks[0]), green_(masks[1]), blue_(masks[2])
{
}

} // namespace bmp
