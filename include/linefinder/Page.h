#pragma once

#include "linefinder/Export.h"
#include "linefinder/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace linefinder {

// One page of a file: its image as decoded, in its own pixel format (an
// 8-bit indexed page keeps its palette indices as stored, which are its
// analysis bytes; its resolution, where the file states it, in the image),
// and the name it was read by, which the lines found on it record for the
// layout files.
struct Page {
    Image image;
    std::string fileName;
};

// How page files are read.
struct ReadOptions {
    // The resolution, in dots per inch, PDF pages are rendered at (1 to
    // 10000); each page states it as its resolution.
    double pdfDpi = 300;
};

// Every page of an image file: BMP, PNG, TIFF (every page of it), JPEG, WebP,
// PNM, JPEG 2000 or PDF (every page of it), told apart by content, read as
// PageReader reads it (the file at most 1 GiB, its pages decoded one at a
// time). Throws Error. Every page is returned, so all are held at once: the
// pages of a file may then hold at most 268,435,456 pixels together (one
// page of the largest size), and ReadPages throws for a file with more. For
// a long multi-page file, read one page at a time with PageReader.
LINEFINDER_API std::vector<Page> ReadPages(const std::string& path, const ReadOptions& options = {});

// The same from the bytes of a file in memory (at most 1 GiB); `fileName`
// names the pages.
LINEFINDER_API std::vector<Page> ReadPages(const std::uint8_t* data, std::size_t size,
                                           const std::string& fileName = {}, const ReadOptions& options = {});

// The analysis bytes of a page (width x height, no padding) by the ink
// rule: an 8-bit indexed page's palette indices as stored, else 255 where the
// pixel is white (or left unwritten by the file) and 0 elsewhere. What the
// exact analysis reads. Throws Error for a view that cannot hold its pixels.
LINEFINDER_API std::vector<std::uint8_t> InkBytes(const ImageView& page);

// The ink rule: 255 is background, every other byte is ink.
constexpr bool IsInk(std::uint8_t value) { return value != 255; }

} // namespace linefinder
