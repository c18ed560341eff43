#pragma once

// The public library's ImageView, whose pixels every entry of the library
// reads where they lie: its check, and the one copy of a view into an image
// of its own, for a program that keeps a page past the view's life.

#include "platform/graphics/Image.h"

// Throws Exception "Bitmap image is not valid" for a view whose sizes
// cannot hold its pixels (negative sides, a stride shorter than a row, no
// bytes, an unknown format).
void CheckView(const ImageView& view);

// The viewed pixels copied into `into`, reusing its buffers, rows packed;
// Rgb24 and Rgba32 become Rgb32 (ReadColours). Throws as CheckView does.
void CopyInto(const ImageView& view, Image& into);
