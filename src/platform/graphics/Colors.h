#pragma once

#include <cstdint>

// A colour as 0xRRGGBB.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clBtnFace = 0xF0F0F0;
constexpr TColor clWindowText = 0x000000;

// Pixels of a bitmap's colour plane are stored opaque as 0xFFRRGGBB.
constexpr std::uint32_t OpaquePixel(TColor c) { return 0xFF000000u | (c & 0xFFFFFFu); }
constexpr TColor PixelColor(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }
