#include "analysis/ScanInput.h"

#include "platform/graphics/ImageColours.h"

#include <algorithm>

namespace analysis {

bool PrefersExactAnalysis(const InkPlane& plane, int width, int height)
{
    width = std::min(width, plane.Width());
    height = std::min(height, plane.Height());
    std::int64_t background = 0;
    for (int y = 0; y < height; ++y) {
        const auto row = plane.Row(y).first(static_cast<std::size_t>(width));
        background += std::count(row.begin(), row.end(), std::uint8_t{255});
    }
    return 2 * background >= std::int64_t{width} * height;
}

scan::GreyView GreyPlane(const Image& image, std::vector<std::uint8_t>& buffer)
{
    if (image.format == PixelFormat::Grey8)
        return {image.bytes.data(), image.width, image.height, image.stride};
    const auto width = static_cast<std::size_t>(image.width);
    buffer.resize(width * static_cast<std::size_t>(image.height));
    std::vector<Pixel> colours(width);
    for (int y = 0; y < image.height; ++y) {
        ReadColours(image, y, 0, colours);
        const std::vector<std::uint8_t> row = scan::GreyFromRgb32(colours.data(), image.width, 1, width);
        std::copy(row.begin(), row.end(), buffer.begin() + static_cast<std::ptrdiff_t>(width * static_cast<std::size_t>(y)));
    }
    return {buffer.data(), image.width, image.height, width};
}

} // namespace analysis
