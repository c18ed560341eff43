#include "platform/controls/QtRaster.h"

#include <QImage>

RasterView RasterOf(QImage& image)
{
    // A 32-bit image's rows are 32-bit aligned, so bytesPerLine() is a whole
    // number of pixels.
    return {reinterpret_cast<Pixel*>(image.bits()), image.width(), image.height(),
            static_cast<std::size_t>(image.bytesPerLine()) / sizeof(Pixel)};
}
