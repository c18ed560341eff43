#pragma once

#include "linefinder/Export.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linefinder {

// One page image. `pixels` holds `height` rows of `width` x `channels`
// bytes, top row first, no padding: channels 1 is grey (0 black, 255
// white), channels 3 is R, G, B.
//
// `ink` is the page's analysis bytes (width x height, 255 background, any
// other value ink). ReadPages fills it from the file: an 8-bit indexed page's
// palette indices as stored, else 255 where the pixel is white. Left empty,
// it is made from `pixels` by the same rule (255 where white).
struct Page {
    int width = 0;
    int height = 0;
    int channels = 1;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> ink;
    std::string fileName; // recorded in the layout files
    // The page's resolution in dots per inch, where the file states it (a
    // PDF page: the resolution it was rendered at).
    std::optional<double> xResolution = std::nullopt;
    std::optional<double> yResolution = std::nullopt;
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

// The page's analysis bytes by the ink rule: `ink` when it is filled, else
// 255 where the pixel is white and 0 elsewhere. Throws Error for a page whose
// sizes do not match its bytes.
LINEFINDER_API std::vector<std::uint8_t> InkBytes(const Page& page);

// The ink rule: 255 is background, every other byte is ink.
constexpr bool IsInk(std::uint8_t value) { return value != 255; }

} // namespace linefinder
