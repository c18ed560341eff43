/*
 * Chooses between the exact and scan analyses by the share of background in a region's row counts,
 * and builds the scan analysis's grey plane. The plane overload clamps the region to the plane,
 * counts each row's ink into a per-thread buffer, then applies the row-count rule.
 */
#include "analysis/ScanInput.h"

#include "analysis/LineBands.h"
#include "analysis/geometry/PageGeometry.h"
#include "platform/graphics/ImageColours.h"

#include <algorithm>
#include <numeric>

namespace analysis {

bool PrefersExactAnalysis(std::span<const std::int32_t> rowCounts, int regionWidth)
{
    const std::int64_t area = std::int64_t{regionWidth} * static_cast<std::int64_t>(rowCounts.size());
    const std::int64_t ink = std::accumulate(rowCounts.begin(), rowCounts.end(), std::int64_t{0});
    // Background is area minus ink. For example, 640 x 480 gives area 307200; ink 150000 leaves
    // 157200, and 314400 >= 307200 picks exact. An empty region gives 0 >= 0, so exact.
    return 2 * (area - ink) >= area;
}

bool PrefersExactAnalysis(const AnalysisBytes& plane, int width, int height)
{
    width = std::max(0, std::min(width, plane.Width()));
    height = std::max(0, std::min(height, plane.Height()));
    // The row profile's own count, the fastest there is, kept per thread.
    thread_local std::vector<std::int32_t> rowCounts;
    // The reused buffer is resized and zeroed on every call.
    rowCounts.assign(static_cast<std::size_t>(height), 0);
    CountRowInk(plane, rowCounts, width);
    return PrefersExactAnalysis(rowCounts, width);
}

scan::GreyView GreyPlane(const ImageView& image, std::vector<std::uint8_t>& buffer)
{
    // A Grey8 page's view refers to the image's own bytes, and `buffer` is left untouched.
    if (image.format == PixelFormat::Grey8)
        return {image.bytes, image.width, image.height, image.stride};
    const auto width = static_cast<std::size_t>(image.width);
    buffer.resize(width * static_cast<std::size_t>(image.height));
    std::vector<Pixel> colours(width);
    for (int y = 0; y < image.height; ++y) {
        ReadColours(image, y, 0, colours);
        std::uint8_t* out = buffer.data() + width * static_cast<std::size_t>(y);
        for (std::size_t x = 0; x < width; ++x)
            out[x] = scan::GreyOf(colours[x]);
    }
    // The view points into `buffer`, so it stays valid only while `buffer` lives unresized.
    return {buffer.data(), image.width, image.height, width};
}

} // namespace analysis
