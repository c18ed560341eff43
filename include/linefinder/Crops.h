#pragma once

#include "linefinder/Export.h"
#include "linefinder/Image.h"
#include "linefinder/Lines.h"

#include <vector>

namespace linefinder {

// Every line of `found` as an image of its own, in the order of
// found.lines, cut from the page as linefinder-cli --crop-lines cuts it:
// the line's box, or on a straightened page its rotated rectangle sampled
// bilinearly along its long side, with a white margin of 4 pixels on every
// side; what lies past the page, and where the line has an outline what
// lies outside it, is white. A line with a baseline of two points or more
// is straightened along it: each column moved across the line so that the
// baseline becomes one row (a bent line comes out straight). Each image is
// Grey8 for a Grey8 page, else Rgb32 (the page's colours), its rows packed.
// The page is read where it lies. Throws Error.
LINEFINDER_API std::vector<Image> CropLines(const ImageView& page, const PageLines& found);

} // namespace linefinder
