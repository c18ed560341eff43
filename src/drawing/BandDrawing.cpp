#include "drawing/BandDrawing.h"

namespace drawing {

void ClearToWhite(TCanvas& canvas, int width, int height)
{
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, width, height});
}

void DrawBandMarks(TCanvas& canvas, std::span<const TRect> bands, int overlayWidth)
{
    canvas.Pen.Color = clBlue;
    for (const TRect& band : bands) {
        canvas.MoveTo(0, band.Top);
        canvas.LineTo(overlayWidth, band.Top);
        canvas.MoveTo(0, band.Bottom);
        canvas.LineTo(overlayWidth, band.Bottom);
    }
}

void DrawBandBoxes(TCanvas& canvas, std::span<const TRect> bands)
{
    canvas.Brush.Color = clBlue;
    for (const TRect& band : bands)
        canvas.FrameRect(BandOutline(band));
}

} // namespace drawing
