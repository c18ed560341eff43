#pragma once

#include <cstdint>
#include <span>

// The most pages a TIFF file may have; a longer chain of directories is
// refused, so a few bytes cannot describe an unbounded number of pages.
inline constexpr int MaxTiffPages = 10000;

// The number of image directories in a TIFF or BigTIFF file: the chain from
// the header, each directory wholly inside the file, ending at offset 0, at a
// directory already seen, or at one that does not fit. Throws Exception
// ("Bitmap image is not valid") when there is none or more than MaxTiffPages.
int CountTiffPages(std::span<const std::uint8_t> file);
