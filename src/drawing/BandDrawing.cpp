/*
 * Draws line bands onto a canvas, as pairs of blue rules or as blue boxes, and clears a surface to
 * white. The pen and brush colours set here stay on the canvas afterwards.
 */
#include "drawing/BandDrawing.h"

namespace drawing {

void ClearToWhite(TCanvas& canvas, int width, int height)
{
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, width, height});
}

void DrawBandMarks(TCanvas& canvas, std::span<const linefinder::Box> bands, int overlayWidth)
{
    canvas.Pen.Color = clBlue;
    for (const linefinder::Box& band : bands) {
        canvas.MoveTo(0, band.top);
        canvas.LineTo(overlayWidth, band.top);
        canvas.MoveTo(0, band.bottom);
        canvas.LineTo(overlayWidth, band.bottom);
    }
}

void DrawBandBoxes(TCanvas& canvas, std::span<const linefinder::Box> bands)
{
    // The frame takes the brush colour, not the pen's.
    canvas.Brush.Color = clBlue;
    for (const linefinder::Box& band : bands)
        canvas.FrameRect(BandOutline(band));
}

} // namespace drawing
