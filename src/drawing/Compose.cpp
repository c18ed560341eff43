/*
 * Paints a bitmap into a pixel picture at a view's place, either copying every pixel or skipping
 * those of one key colour. Both ways share one clipping walk, which bounds the copy by the view,
 * the bitmap and the picture.
 */
#include "drawing/Compose.h"

#include <algorithm>
#include <cstddef>

namespace drawing {
namespace {

// Visits each row of the part of the bitmap that the view shows and the
// picture holds, with the source and destination pixels of that row.
template <typename RowCopy>
void ForEachVisibleRow(PixelTarget target, const TBitmap& bitmap, ViewBounds view, RowCopy copy)
{
    // Example: view.left = -3 and view.width = 10, with an 8-wide bitmap and a 20-wide picture,
    // give shownWidth 8, x0 0 and x1 5. That is five pixels per row, read from bitmap column 3.
    const int shownWidth = std::min(view.width, bitmap.Width());
    const int shownHeight = std::min(view.height, bitmap.Height());
    const int x0 = std::max(view.left, 0);
    const int y0 = std::max(view.top, 0);
    const int x1 = std::min(view.left + shownWidth, target.width);
    const int y1 = std::min(view.top + shownHeight, target.height);
    // Either no part of the view falls on the picture, or the bitmap is empty.
    if (x0 >= x1 || y0 >= y1)
        return;
    const auto source = bitmap.Pixels();
    const auto count = static_cast<std::size_t>(x1 - x0);
    for (int y = y0; y < y1; ++y) {
        const auto from = static_cast<std::size_t>(y - view.top) * static_cast<std::size_t>(bitmap.Width()) +
                          static_cast<std::size_t>(x0 - view.left);
        const auto to = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                        static_cast<std::size_t>(x0);
        copy(source.subspan(from, count), target.pixels.subspan(to, count));
    }
}

} // namespace

void ComposeOpaque(PixelTarget target, const TBitmap& bitmap, ViewBounds view)
{
    ForEachVisibleRow(target, bitmap, view, [](auto from, auto to) { std::copy(from.begin(), from.end(), to.begin()); });
}

TColor TransparentColor(const TBitmap& bitmap)
{
    const auto last = static_cast<std::size_t>(bitmap.Height() - 1) * static_cast<std::size_t>(bitmap.Width());
    return PixelColor(bitmap.Pixels()[last]);
}

void ComposeTransparent(PixelTarget target, const TBitmap& bitmap, ViewBounds view)
{
    // TransparentColor reads a pixel that an empty bitmap lacks, so emptiness is tested first.
    if (bitmap.Empty())
        return;
    // The key colour is read once, before any row is copied.
    const TColor transparent = TransparentColor(bitmap);
    ForEachVisibleRow(target, bitmap, view, [transparent](auto from, auto to) {
        for (std::size_t i = 0; i < from.size(); ++i)
            if (PixelColor(from[i]) != transparent)
                to[i] = from[i];
    });
}

} // namespace drawing
