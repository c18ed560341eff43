/*
 * Keeps one decoded Image and serves it to readers and drawers. SetSize and Assign replace the
 * image. ScanLine reads stored rows with a bounds check. Surface converts the image to Rgb32 and
 * returns a view into its bytes, so that view is stale after a later SetSize or Assign. Canvas
 * lazily creates a single TCanvas bound to this bitmap.
 */
#include "platform/bitmap/Bitmap.h"

#include "platform/bitmap/Canvas.h"
#include "platform/core/Exception.h"
#include "platform/graphics/ImageColours.h"

#include <string>

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height)
{
    image_.format = PixelFormat::Rgb32;
    // A non-positive width or height gives an empty 0×0 image: SetSize(10, 0) leaves both at 0.
    image_.width = width > 0 && height > 0 ? width : 0;
    image_.height = image_.width > 0 ? height : 0;
    // Rows are packed, so the stride is the width times sizeof(Pixel).
    image_.stride = static_cast<std::size_t>(image_.width) * sizeof(Pixel);
    // A new surface is white: every byte of opaque white is 0xFF, so one
    // fill makes it (a resize would zero it first).
    static_assert(OpaquePixel(clWhite) == 0xFFFFFFFFu);
    image_.bytes.assign(image_.stride * static_cast<std::size_t>(image_.height), 0xFF);
    // An Rgb32 surface has no palette and no skipped mask, so both are cleared.
    image_.palette.clear();
    image_.skipped.clear();
}

void TBitmap::Assign(Image image) { image_ = std::move(image); }

std::span<const std::uint8_t> TBitmap::ScanLine(int row) const
{
    if (row < 0 || row >= Height())
        throw Exception(ErrorKind::BadArgument, "Scan line index out of range",
                        "row " + std::to_string(row) + " of " + std::to_string(Height()));
    return image_.Row(row);
}

RasterView TBitmap::Surface()
{
    ConvertToRgb32(image_);
    // The byte stride is divided by sizeof(Pixel) to give the view a stride counted in pixels.
    return {reinterpret_cast<Pixel*>(image_.bytes.data()), image_.width, image_.height,
            image_.stride / sizeof(Pixel)};
}

TCanvas& TBitmap::Canvas()
{
    // The canvas is made once and kept, so its Pen and Brush settings persist between calls.
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(*this);
    return *canvas_;
}
