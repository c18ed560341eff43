#pragma once

#include <cstdint>

// The failures past these limits are in platform/core/Failures.h.

// The largest page any decoder accepts: room for A0 at 300 DPI (9933 x 14043)
// and A3 at 600 DPI (7016 x 9921), with every side at most MaxImageSide.
inline constexpr std::int64_t MaxImagePixels = std::int64_t{1} << 28; // 268,435,456
inline constexpr std::int64_t MaxImageSide = std::int64_t{1} << 16;   // 65,536

// The largest page file read whole (every format but BMP, which streams):
// an uncompressed page of MaxImagePixels at four bytes a pixel.
inline constexpr std::int64_t MaxPageFileBytes = MaxImagePixels * 4; // 1 GiB

// The most pixels the pages of one file may hold together, by default:
// a multi-page file's pages are read in order while they fit, so that a
// small file of many large pages (one strip shared by all) cannot make
// unbounded work. 16 pages of MaxImagePixels, some 490 A4 pages at 300 DPI.
inline constexpr std::int64_t DefaultMaxFilePixels = std::int64_t{1} << 32; // 4,294,967,296
