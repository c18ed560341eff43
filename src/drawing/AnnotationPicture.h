#pragma once

#include "drawing/ProfilePanel.h"
#include "linefinder/Lines.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/graphics/Image.h"


namespace drawing {

// The surfaces a picture is composed from, kept from page to page.
struct AnnotationSurfaces {
    TBitmap panel;
    TBitmap overlay;
};

// The picture of a page and its lines, into `picture` (an Rgb32 image, rows
// packed), reusing its memory and that of `surfaces`. The page is read where
// it lies.
//
// The picture of linefinder-cli --annotate (the public AnnotationPng).
//
// Exact: what the window shows after "Button1" then "Button2", for the
// analysed region: the page in its own colours with a blue box around each
// line, and the row-profile plot to its right, on the window's background
// colour.
//
// Scan: the whole page in its own colours with each region's outline (text
// green, pictures orange, rules purple), each line's outline in blue (its
// polygon where the page was straightened and no outline was traced, else
// its box) and its baseline in red, and a
// white profile panel to its right. The marks are laid over the page as
// they are: no colour of the page is hidden (the window's rule, which
// hides the colour of the overlay's bottom-left pixel, is the exact
// pictures' alone).
void ComposeAnnotation(const ImageView& page, const linefinder::PageLines& found, AnnotationSurfaces& surfaces,
                       Image& picture);

// The same in a picture of its own.
Image ComposeAnnotation(const ImageView& page, const linefinder::PageLines& found);

} // namespace drawing
