#pragma once

// The public library's ImageView, whose pixels every entry of the library
// reads where they lie: its check.

#include "platform/graphics/Image.h"

// Throws Exception "Bitmap image is not valid" for a view whose sizes
// cannot hold its pixels (negative sides, a stride shorter than a row, no
// bytes, an unknown format).
void CheckView(const ImageView& view);

// The same for an image of one's own, whose bytes (and `skipped`, when not
// empty) must also hold its rows.
void CheckImage(const Image& image);
