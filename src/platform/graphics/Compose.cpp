/*
 * Copies an image's pixels into a caller's picture, all of them or all but one colour.
 * ForEachVisibleRow clips the view to the image and the picture and hands each visible row to a
 * callback. The callback fills that row through ReadColours, so every source format arrives as
 * opaque RGB32.
 */
#include "platform/graphics/Compose.h"

#include "platform/graphics/ImageColours.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Visits each row of the part of the image that the view shows and the
// picture holds, with the image's row number, its first column and the
// picture's pixels that the row covers.
template <typename RowCopy>
void ForEachVisibleRow(RasterView target, const ImageView& image, ViewBounds view, RowCopy copy)
{
    // The view is first cut to the image's size and then to the picture. For example, left -5,
    // width 20, an image 12 wide and a picture 100 wide give columns 0 to 6 of the picture, read
    // from image column 5.
    const int shownWidth = std::min(view.width, image.width);
    const int shownHeight = std::min(view.height, image.height);
    const int x0 = std::max(view.left, 0);
    const int y0 = std::max(view.top, 0);
    const int x1 = std::min(view.left + shownWidth, target.width);
    const int y1 = std::min(view.top + shownHeight, target.height);
    // An empty image, or a view wholly off the picture, gives an empty range and no row is
    // visited.
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int y = y0; y < y1; ++y)
        copy(y - view.top, x0 - view.left, target.Row(y).subspan(static_cast<std::size_t>(x0),
                                                                 static_cast<std::size_t>(x1 - x0)));
}

} // namespace

void ComposeOpaque(RasterView target, const ImageView& image, ViewBounds view)
{
    ForEachVisibleRow(target, image, view,
                      [&image](int y, int x, std::span<Pixel> to) { ReadColours(image, y, x, to); });
}

TColor TransparentColor(const ImageView& image)
{
    // Reads column 0 of the last row. A zero-height image would read row -1, which is why
    // ComposeTransparent checks for an empty image first.
    return PixelColor(ColourAt(image, 0, image.height - 1));
}

void ComposeTransparent(RasterView target, const ImageView& image, ViewBounds view)
{
    if (image.width != 0 && image.height != 0)
        ComposeExcept(target, image, view, TransparentColor(image));
}

void ComposeExcept(RasterView target, const ImageView& image, ViewBounds view, TColor leftOut)
{
    if (image.width == 0 || image.height == 0)
        return;
    // One scratch row is reused across every visible row, resized to that row's width.
    std::vector<Pixel> row;
    ForEachVisibleRow(target, image, view, [&](int y, int x, std::span<Pixel> to) {
        row.resize(to.size());
        ReadColours(image, y, x, row);
        // The comparison uses PixelColor, so only the RGB bits count. A picture pixel is left
        // untouched wherever the image holds `leftOut`.
        for (std::size_t i = 0; i < to.size(); ++i)
            if (PixelColor(row[i]) != leftOut)
                to[i] = row[i];
    });
}
