#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"

#include <cstdint>
#include <span>

namespace drawing {

// A picture being composed: row-major pixels from the top, 0xFFRRGGBB.
struct PixelTarget {
    std::span<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};

// Where a view lies in the picture: its top-left corner and size. The view
// shows its bitmap from the bitmap's top-left corner, cropped to the view,
// never stretched.
struct ViewBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Copies the bitmap's colours into the view. An empty bitmap paints nothing.
void ComposeOpaque(PixelTarget target, const TBitmap& bitmap, ViewBounds view);

// The colour left transparent when the bitmap is painted over what lies
// beneath: that of its bottom-left pixel (column 0, last row). The bitmap
// must not be empty.
TColor TransparentColor(const TBitmap& bitmap);

// Copies the bitmap's colours into the view except where they equal its
// TransparentColor() at this moment. An empty bitmap paints nothing.
void ComposeTransparent(PixelTarget target, const TBitmap& bitmap, ViewBounds view);

} // namespace drawing
