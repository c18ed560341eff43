#pragma once

// Copying images into a picture: the blits of the window and of the command
// line's annotated picture.
//
//   ComposeOpaque       copies an image's colours into a view of the picture
//   TransparentColor    the colour a transparent image leaves out
//   ComposeTransparent  copies all but that colour
//   ComposeExcept       copies all but a colour named by the caller

#include "platform/graphics/Colors.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/RasterView.h"

// Where a view lies in the picture: its top-left corner and size (right and
// bottom edges exclusive). The view shows its image from the image's
// top-left corner, cropped to the view and to the picture, never stretched.
struct ViewBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Copies the image's colours into the view. An empty image paints nothing.
void ComposeOpaque(RasterView target, const ImageView& image, ViewBounds view);

// The colour left transparent when the image is painted over what lies
// beneath: that of its bottom-left pixel (column 0, last row). The image
// must not be empty.
TColor TransparentColor(const ImageView& image);

// Copies the image's colours into the view except where they equal its
// TransparentColor(). An empty image paints nothing.
void ComposeTransparent(RasterView target, const ImageView& image, ViewBounds view);

// Copies the image's colours into the view except where they equal
// `leftOut`. An empty image paints nothing.
void ComposeExcept(RasterView target, const ImageView& image, ViewBounds view, TColor leftOut);
