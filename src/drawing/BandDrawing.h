#pragma once

#include "platform/bitmap/Canvas.h"
#include "linefinder/Geometry.h"

#include <span>

namespace drawing {

// Clears a surface: fills the drawing rectangle (0, 0, width, height) with
// white.
void ClearToWhite(TCanvas& canvas, int width, int height);

// Bands are inclusive boxes: top and bottom are ink rows.

// Marks each band's first and last ink row with a blue line from column 0
// up to (not including) overlayWidth. Nothing is cleared first.
void DrawBandMarks(TCanvas& canvas, std::span<const linefinder::Box> bands, int overlayWidth);

// Frames each band in blue with a one-pixel box through its first and last
// ink rows and columns: the drawing rectangle BandOutline(band).
void DrawBandBoxes(TCanvas& canvas, std::span<const linefinder::Box> bands);

} // namespace drawing
