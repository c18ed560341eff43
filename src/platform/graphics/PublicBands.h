#pragma once

// The band table's TRect and the public library's Band: the same four
// inclusive edges, converted in one place.

#include "linefinder/Steps.h"
#include "platform/graphics/Rect.h"

#include <span>
#include <vector>

inline linefinder::Band BandOf(const TRect& rect) { return {rect.Left, rect.Top, rect.Right, rect.Bottom}; }
inline TRect RectOf(const linefinder::Band& band) { return {band.left, band.top, band.right, band.bottom}; }

// Every entry of `from`, converted (BandOf or RectOf).
template <typename To, typename From, typename Convert>
std::vector<To> ConvertedAll(std::span<const From> from, Convert convert)
{
    std::vector<To> to;
    to.reserve(from.size());
    for (const From& entry : from)
        to.push_back(convert(entry));
    return to;
}

inline std::vector<linefinder::Band> BandsOf(std::span<const TRect> rects)
{
    return ConvertedAll<linefinder::Band>(rects, BandOf);
}

inline std::vector<TRect> RectsOf(std::span<const linefinder::Band> bands)
{
    return ConvertedAll<TRect>(bands, RectOf);
}

// Writes `from` back over the first from.size() entries of `to`.
inline void StoreBands(std::span<const linefinder::Band> from, std::span<TRect> to)
{
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        to[i] = RectOf(from[i]);
}

inline void StoreRects(std::span<const TRect> from, std::span<linefinder::Band> to)
{
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        to[i] = BandOf(from[i]);
}
