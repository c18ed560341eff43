#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Rect.h"

#include <cstdint>

class TBitmap;

struct TPen {
    TColor Color = clBlack;
};

struct TBrush {
    TColor Color = clWhite;
};

// Draws on a bitmap's Surface(). Rectangles exclude their right and bottom
// edges (drawing rectangles, unlike the inclusive bands of the analysis); a line paints its first pixel and not its end pixel; whatever
// falls outside the bitmap is clipped.
class TCanvas {
public:
    explicit TCanvas(TBitmap& target) : target_(target) {}

    TPen Pen;
    TBrush Brush;

    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

private:
    // Paints columns [x0, x1) of rows [y0, y1), clipped to the bitmap.
    void Paint(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1, TColor color);

    TBitmap& target_;
    int penX_ = 0;
    int penY_ = 0;
};
