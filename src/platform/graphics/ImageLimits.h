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

// The most pixels the pages of one file may hold together, by default:
// a multi-page file's pages are read in order while they fit, so that a
// small file of many large pages (one strip shared by all) cannot make
// unbounded work. 16 pages of MaxImagePixels, some 490 A4 pages at 300 DPI.
inline constexpr std::int64_t DefaultMaxFilePixels = std::int64_t{1} << 32; // 4,294,967,296

// The user's text for a page past its file's pixel limit.
inline std::string FilePixelsMessage(std::int64_t limit)
{
    return "Page is past its file's pixel limit: the pages of a file may hold " + std::to_string(limit) +
           " pixels together";
}

// The user's text for what follows the last page read of a file with more
// pages than are read.
inline std::string FilePagesMessage(int limit)
{
    return "File has too many pages: the pages past " + std::to_string(limit) + " are not read";
}
