#pragma once

// The decoded image as the public library's ImageView, and back.

#include "linefinder/Image.h"
#include "platform/graphics/Image.h"

// A view of the image's own bytes, valid while the image is unchanged.
linefinder::ImageView ViewOf(const Image& image);

// Throws Exception "Bitmap image is not valid" for a view whose sizes
// cannot hold its pixels (negative sides, a stride shorter than a row, no
// bytes, an unknown format).
void CheckView(const linefinder::ImageView& view);

// The viewed pixels copied into `into`, reusing its buffers. Throws as
// CheckView does.
void CopyInto(const linefinder::ImageView& view, Image& into);
