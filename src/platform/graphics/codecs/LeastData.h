#pragma once

// The least data a declared page can be coded in, by the best ratio its
// coding can reach: a file smaller than that cannot fill the page, and is
// refused before the page is allocated or any of it decoded. Each bound is
// sound (no valid file is refused), so it is loose for ordinary pages and
// catches the few bytes that declare a large one.

#include <cstdint>
#include <span>

// Throws ThrowInvalidImage naming the bound when `fileBytes` is less than
// `leastBytes`, the least a page of width x height takes in `coding`.
void CheckRoomForPage(const char* format, const char* coding, std::uint64_t fileBytes, std::uint64_t leastBytes,
                      std::int64_t width, std::int64_t height);

// PNG (after its IHDR is checked): deflate codes at best 258 bytes in 2
// bits, so the file holds at least 1/1032 of the page's packed samples.
void CheckPngData(std::span<const std::uint8_t> file);

// JPEG with Huffman coding: every 8 x 8 block of every component costs 2
// bits at least (its DC and its end of block), 1 bit in a progressive file
// (its first DC scan); a lossless file 1 bit a sample. Arithmetic coding
// has no such floor and is not bounded.
void CheckJpegData(std::span<const std::uint8_t> file);

// A TIFF page of `samplesPerPixel` samples of `bits` in `compression`
// (TIFF's Compression tag): none at 1:1, PackBits at 64:1, LZW at 3640:1
// (a 9-bit code at least for at most 4096 bytes), deflate at 1032:1, CCITT
// at one bit a row; other compressions are not bounded.
void CheckTiffData(std::uint64_t fileBytes, std::int64_t width, std::int64_t height, int bits, int samplesPerPixel,
                   int compression);
