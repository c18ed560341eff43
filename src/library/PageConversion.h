#pragma once

#include "linefinder/Page.h"
#include "platform/graphics/Image.h"

#include <string>
#include <vector>

namespace linefinder::detail {

// A decoded image as a public page: grey where every colour is grey, else
// RGB; `ink` is the image's analysis bytes.
Page ToPage(const Image& image, const std::string& fileName);

// The image's analysis bytes (analysis::InkBytes), width x height.
std::vector<std::uint8_t> InkVector(const Image& image);

// A public page as an image the analysis reads: its ink bytes as an 8-bit
// indexed image when the page has them, else its pixels. Throws Error when
// the sizes do not match the bytes.
Image ToImage(const Page& page);

// The page's grey pixels, width x height, for the scan analysis.
std::vector<std::uint8_t> GreyPixels(const Page& page);

} // namespace linefinder::detail
