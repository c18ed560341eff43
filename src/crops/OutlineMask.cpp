/*
 * Turns a line's outline into a table of held pixels. The table covers only the outline's bounding
 * box, clipped to the page, and is filled one row at a time by the even-odd rule. Holds then
 * answers for any page pixel.
 */
#include "crops/OutlineMask.h"

#include <algorithm>
#include <cmath>

namespace crops {

OutlineMask::OutlineMask(const linefinder::Polygon& outline, int pageWidth, int pageHeight)
{
    // With under three corners, everything_ keeps its default true, so every pixel is held.
    if (outline.size() < 3)
        return;
    everything_ = false;
    double minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
    for (const linefinder::Point& p : outline) {
        minX = std::min(minX, double(p.x));
        maxX = std::max(maxX, double(p.x));
        minY = std::min(minY, double(p.y));
        maxY = std::max(maxY, double(p.y));
    }
    left_ = std::max(0, static_cast<int>(std::floor(minX)));
    top_ = std::max(0, static_cast<int>(std::floor(minY)));
    const int right = std::min(pageWidth - 1, static_cast<int>(std::ceil(maxX)));
    const int bottom = std::min(pageHeight - 1, static_cast<int>(std::ceil(maxY)));
    // An outline lying wholly off the page gives right < left_ or bottom < top_. The zero floor
    // then makes an empty table, so Holds answers false everywhere.
    width_ = std::max(0, right - left_ + 1);
    height_ = std::max(0, bottom - top_ + 1);
    inside_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    std::vector<double> crossings;
    for (int row = 0; row < height_; ++row) {
        const double y = top_ + row + 0.5;
        crossings.clear();
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const linefinder::Point& a = outline[k];
            const linefinder::Point& b = outline[(k + 1) % outline.size()];
            // This test is half-open: a corner shared by two edges counts once, and horizontal
            // edges never cross, so the division below never has b.y == a.y.
            if ((a.y <= y) != (b.y <= y))
                crossings.push_back(a.x + (y - a.y) * double(b.x - a.x) / double(b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Pixels whose centre lies in [crossings[k], crossings[k + 1]).
            const int from = std::max(left_, static_cast<int>(std::ceil(crossings[k] - 0.5)));
            const int to = std::min(left_ + width_, static_cast<int>(std::ceil(crossings[k + 1] - 0.5)));
            for (int x = from; x < to; ++x)
                inside_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(x - left_)] = 1;
        }
    }
}

bool OutlineMask::Holds(int x, int y) const
{
    if (everything_)
        return true;
    // Pixels outside the table's box are not held.
    x -= left_;
    y -= top_;
    return x >= 0 && y >= 0 && x < width_ && y < height_ &&
           inside_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

} // namespace crops
