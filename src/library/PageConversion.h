#pragma once

#include "analysis/InkBytes.h"
#include "linefinder/Lines.h"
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

// The page's pixels where they lie: Grey8 for channels 1, Rgb24 for 3.
// Throws Error when the sizes do not match the bytes.
ImageView ViewOf(const Page& page);

// The page's analysis bytes: a view of its `ink` where it has them (no
// copy), else made from its pixels by the ink rule into `into`. Throws as
// ViewOf.
const analysis::AnalysisBytes& PagePlane(const Page& page, analysis::AnalysisBytes& into);

// The decoded image's resolution as the lines', where the file states it.
void SetResolution(PageLines& lines, const Image& image);

} // namespace linefinder::detail
