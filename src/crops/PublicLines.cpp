/*
 * Converts a line finder's line into the crops' region: its box as given, plus the first four
 * polygon corners as doubles where the line has a polygon.
 */
#include "crops/PublicLines.h"

namespace crops {

LineRegion RegionOf(const linefinder::Line& line)
{
    LineRegion region{line.box.left, line.box.top, line.box.right, line.box.bottom, std::nullopt};
    if (line.polygon) {
        std::array<Point, 4> corners;
        for (std::size_t i = 0; i < corners.size(); ++i)
            corners[i] = {static_cast<double>((*line.polygon)[i].x), static_cast<double>((*line.polygon)[i].y)};
        region.polygon = corners;
    }
    return region;
}

} // namespace crops
