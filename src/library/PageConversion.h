#pragma once

#include "analysis/InkBytes.h"
#include "linefinder/Page.h"
#include "platform/graphics/Image.h"

#include <string>
#include <vector>

namespace linefinder::detail {

// A decoded image as a public page: grey where every colour is grey, else
// RGB; `ink` is the image's analysis bytes.
Page ToPage(const Image& image, const std::string& fileName);

// The plane's bytes, width x height, no padding.
std::vector<std::uint8_t> BytesOf(const analysis::AnalysisBytes& plane);

// The page's analysis bytes: a view of its `ink` where it has them (no
// copy), else made from its pixels by the ink rule, through `scratch`,
// into `into`. Throws Error when the sizes do not match the bytes.
const analysis::AnalysisBytes& PagePlane(const Page& page, Image& scratch, analysis::AnalysisBytes& into);

// The page's grey pixels, width x height, for the scan analysis.
std::vector<std::uint8_t> GreyPixels(const Page& page);

} // namespace linefinder::detail
