#include "platform/controls/Image.h"

#include "drawing/Compose.h"
#include "platform/graphics/Canvas.h"

#include <QImage>

#include <cstdint>

TCanvas* TImage::Canvas()
{
    TBitmap& bitmap = *picture_.Bitmap();
    if (bitmap.Empty())
        bitmap.SetSize(Width(), Height());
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
    const drawing::PixelTarget target{
        {reinterpret_cast<std::uint32_t*>(picture.bits()), static_cast<std::size_t>(picture.width() * picture.height())},
        picture.width(),
        picture.height()};
    const drawing::ViewBounds view{Left(), Top(), Width(), Height()};
    if (transparent_)
        drawing::ComposeTransparent(target, *picture_.Bitmap(), view);
    else
        drawing::ComposeOpaque(target, *picture_.Bitmap(), view);
}
