#pragma once

#include <cstdint>

// A colour as 0xRRGGBB.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clBtnFace = 0xF0F0F0;
constexpr TColor clWindowText = 0x000000;

// The one pixel type of every picture the program draws, composes or hands
// to the window system. Its encoding, "opaque RGB32", is 0xFFRRGGBB in a
// native 32-bit word: the layout of an Rgb32 image and of
// QImage::Format_RGB32.
using Pixel = std::uint32_t;

constexpr Pixel OpaquePixel(TColor c) { return 0xFF000000u | (c & 0xFFFFFFu); }
constexpr TColor PixelColor(Pixel pixel) { return pixel & 0xFFFFFFu; }
