#pragma once

// The window's band table holds TRects; the library's steps take the
// vocabulary's Box. The same four inclusive edges, converted here, once
// each way.

#include "linefinder/Geometry.h"
#include "platform/graphics/Rect.h"

#include <span>
#include <vector>

inline linefinder::Box BandOf(const TRect& rect) { return {rect.Left, rect.Top, rect.Right, rect.Bottom}; }
inline TRect RectOf(const linefinder::Box& band) { return {band.left, band.top, band.right, band.bottom}; }

// The table's entries as boxes.
inline std::vector<linefinder::Box> BandsOf(std::span<const TRect> rects)
{
    std::vector<linefinder::Box> bands;
    bands.reserve(rects.size());
    for (const TRect& rect : rects)
        bands.push_back(BandOf(rect));
    return bands;
}

// Writes `from` back over the first from.size() entries of `to`.
inline void StoreBands(std::span<const linefinder::Box> from, std::span<TRect> to)
{
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        to[i] = RectOf(from[i]);
}
