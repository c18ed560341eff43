/*
 * Hands out the picture's canvas and switches transparency, both invalidating the control.
 * Painting places the decoded bitmap at the control's bounds, composed either transparently or
 * opaquely.
 */
#include "platform/controls/Image.h"

#include "platform/bitmap/Canvas.h"
#include "platform/controls/QtRaster.h"
#include "platform/graphics/Compose.h"

#include <QImage>

TCanvas* TImage::Canvas()
{
    TBitmap& bitmap = *picture_.Bitmap();
    if (bitmap.Empty())
        bitmap.SetSize(Width(), Height());
    // Invalidates on every call, whether or not the caller then draws.
    Invalidate();
    return &bitmap.Canvas();
}

void TImage::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    Invalidate();
}

void TImage::Paint(QImage& picture)
{
    const RasterView target = RasterOf(picture);
    const ViewBounds view{Left(), Top(), Width(), Height()};
    if (transparent_)
        ComposeTransparent(target, picture_.Bitmap()->Decoded(), view);
    else
        ComposeOpaque(target, picture_.Bitmap()->Decoded(), view);
}
