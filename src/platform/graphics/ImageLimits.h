#pragma once

#include <cstdint>
#include <string>

// The largest page any decoder accepts: room for A0 at 300 DPI (9933 x 14043)
// and A3 at 600 DPI (7016 x 9921), with every side at most MaxImageSide.
inline constexpr std::int64_t MaxImagePixels = std::int64_t{1} << 28; // 268,435,456
inline constexpr std::int64_t MaxImageSide = std::int64_t{1} << 16;   // 65,536

// The user's text for a page past those limits.
inline std::string PageTooLargeMessage()
{
    return "Page is too large: the limit is 268435456 pixels and 65536 pixels a side";
}

// The largest page file read whole (every format but BMP, which streams):
// an uncompressed page of MaxImagePixels at four bytes a pixel.
inline constexpr std::int64_t MaxPageFileBytes = MaxImagePixels * 4; // 1 GiB

inline std::string PageFileTooLargeMessage()
{
    return "Page file is too large: the limit is 1073741824 bytes";
}
