#pragma once

// The decoded image and the view of pixels it does not own are the public
// ones (<linefinder/Image.h>): every decoder returns an Image, handed an
// existing one it replaces all of it, reusing its buffers' capacity; the
// pixels a run-length stream left unwritten (`skipped`) hold index 0.
//
// Whatever reads pixels reads an ImageView: a caller's pixels where they
// lie, or an image's own, which an Image converts to wherever a view is
// taken. Colours are read through ReadColours (ImageColours.h), the analysis
// bytes made by analysis::InkBytes.

#include "linefinder/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

using linefinder::BytesPerPixel;
using linefinder::Image;
using linefinder::ImageView;
using linefinder::PixelBytes;
using linefinder::PixelFormat;

constexpr bool IsIndexed(PixelFormat format)
{
    return format == PixelFormat::Indexed1 || format == PixelFormat::Indexed2 ||
           format == PixelFormat::Indexed4 || format == PixelFormat::Indexed8;
}

// The bytes of the view's row y from its first pixel (0 <= y < height).
// Unchecked: the caller keeps y in range.
inline const std::uint8_t* RowOf(const ImageView& view, int y)
{
    return view.bytes + static_cast<std::size_t>(y) * view.stride;
}
