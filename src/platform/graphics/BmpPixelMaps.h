#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace bmp {

// The row-access byte of a pixel that has no palette index of its own: 255
// where its colour is white (alpha aside), 0 elsewhere.
inline std::uint8_t WhitenessByte(std::uint32_t pixel)
{
    return (pixel & 0xFFFFFFu) == 0xFFFFFFu ? 255 : 0;
}

// Turns a row of palette indices into colours, and, unless the indices are
// the row-access bytes themselves (8 bits per pixel), into whiteness bytes.
// Indices past the end of the palette are black.
class PaletteMap {
public:
    PaletteMap(std::span<const std::uint32_t> palette, bool indicesAreRowBytes);

    void MapRow(std::span<std::uint8_t> indices, std::span<std::uint32_t> pixels) const;

    // The 256 colours, black past the end of the palette.
    std::vector<std::uint32_t> Colours() const { return {colours_.begin(), colours_.end()}; }

private:
    std::array<std::uint32_t, 256> colours_{};
    std::array<std::uint8_t, 256> rowBytes_{};
    bool indicesAreRowBytes_;
    bool greyRamp_; // index i is grey level i: colours computed, not looked up
};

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
