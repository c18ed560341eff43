#pragma once

// Image files drawn or cut from a page, as linefinder-cli writes them.

#include "linefinder/Export.h"
#include "linefinder/Image.h"
#include "linefinder/Lines.h"

#include <cstdint>
#include <vector>

namespace linefinder {

// The picture linefinder-cli --annotate writes, as the bytes of an 8-bit RGB
// PNG file. For the scan analysis: the whole page in its own colours with
// each region's outline (text green, pictures orange, rules purple), each
// line's polygon in blue where the page was straightened (else its box) and
// its baseline in red, and a white row-profile panel to its right. For the
// exact analysis: the analysed region with a blue box around each line and
// the row-profile plot beside it, as the window shows them. `found` must be
// what the analysis found on `page`. Throws Error.
LINEFINDER_API std::vector<std::uint8_t> AnnotationPng(const ImageView& page, const PageLines& found);

// How a line image is written: PNG, or uncompressed TIFF (one strip; much
// cheaper to write).
enum class ImageFileFormat : std::uint8_t { Png, Tiff };

// Every line of `found` as the bytes of an image file of its own, in the
// order of found.lines, cut as CropLines cuts them: 8-bit grey for a Grey8
// page, else 8-bit RGB. Throws Error.
LINEFINDER_API std::vector<std::vector<std::uint8_t>> LineImageFiles(const ImageView& page, const PageLines& found,
                                                                     ImageFileFormat format);

} // namespace linefinder
