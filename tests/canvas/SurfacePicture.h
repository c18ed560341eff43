#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/Canvas.h"
#include "platform/graphics/ImageColours.h"

#include <string>

// A small surface drawn as text, one line per row: '.' for white, 'k' for
// black, 'b' for blue, '?' for anything else. Lets a test state the expected
// pixels as a picture.
inline std::string SurfacePicture(const TBitmap& surface)
{
    std::string picture;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            switch (PixelColor(ColourAt(surface.Decoded(), x, y))) {
            case clWhite: picture += '.'; break;
            case clBlack: picture += 'k'; break;
            case clBlue: picture += 'b'; break;
            default: picture += '?'; break;
            }
        }
        picture += '\n';
    }
    return picture;
}
