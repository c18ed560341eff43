#pragma once

#include "platform/graphics/RasterView.h"

class QImage;

// The pixels of a Format_RGB32 (or ARGB32) toolkit image as a raster view,
// row to row by the image's own bytesPerLine().
RasterView RasterOf(QImage& image);
