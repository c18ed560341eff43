#pragma once

// Straight (unassociated) alpha composited over white: how every page with
// transparency is read, whether it comes from a file or from memory.

#include <cstdint>

// An 8-bit channel with straight alpha, composited over white.
constexpr std::uint8_t OverWhite(std::uint32_t channel, std::uint32_t alpha)
{
    return static_cast<std::uint8_t>((channel * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

constexpr std::uint32_t OpaqueRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// A 0xAARRGGBB colour with straight alpha composited over white, opaque.
constexpr std::uint32_t ArgbOverWhite(std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24;
    return OpaqueRgb(OverWhite(argb >> 16 & 0xFF, a), OverWhite(argb >> 8 & 0xFF, a), OverWhite(argb & 0xFF, a));
}
