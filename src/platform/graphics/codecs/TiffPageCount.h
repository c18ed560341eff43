#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The most pages of a TIFF file that are read: a longer chain of
// directories is read up to it, so that a few bytes cannot describe an
// unbounded number of pages.
inline constexpr int MaxTiffPages = 10000;

// The image directories of a TIFF or BigTIFF file: the chain from the
// header, each directory wholly inside the file, ending at offset 0, at a
// directory already seen, or at one that does not fit.
struct TiffDirectories {
    // Each page's width x height as its directory states them (MaxImagePixels
    // where it states no size this reading can tell), at most MaxTiffPages.
    std::vector<std::int64_t> pixels;
    // The chain goes on past MaxTiffPages.
    bool more = false;
};

// Throws Exception("Bitmap image is not valid") when there is no directory.
TiffDirectories ReadTiffDirectories(std::span<const std::uint8_t> file);
