#pragma once

#include <array>
#include <cstdint>

namespace bmp {

// Extracts colours from 16- or 32-bit pixel values through red, green and
// blue masks of any width and position; each channel is scaled to 8 bits.
class ChannelMasks {
public:
    explicit ChannelMasks(const std::array<std::uint32_t, 3>& masks);

    std::uint32_t Colour(std::uint32_t value) const
    {
        return 0xFF000000u | red_.Level(value) << 16 | green_.Level(value) << 8 | blue_.Level(value);
    }

private:
    struct Channel {
        explicit Channel(std::uint32_t mask);
        std::uint32_t Level(std::uint32_t value) const { return scale[((value & mask) >> shift) >> reduce]; }

        std::uint32_t mask;
        int shift = 0;
        int reduce = 0; // drops the low bits of channels wider than 8
        std::array<std::uint8_t, 256> scale{};
    };
    Channel red_;
    Channel green_;
    Channel blue_;
};

} // namespace bmp
