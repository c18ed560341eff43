/*
 * Draws grey test pages in code: a byte page filled with paper, with rectangles painted onto it in
 * turned coordinates. Words turns its starting point into those coordinates and paints one square
 * per word with FillTurned. FillTurned tests only the pixels inside the rectangle's bounding box
 * on the page.
 */
#include "scan/support/SyntheticPage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scantest {

SyntheticPage::SyntheticPage(int w, int h, std::uint8_t paper)
    : width(w), height(h), bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), paper)
{
}

void SyntheticPage::FillTurned(double u0, double v0, double u1, double v1, double degrees, std::uint8_t value)
{
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    // Only the rectangle's bounding box can hold its pixels.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    // Maps each corner back to the page: x = u cos + v sin and y = -u sin + v cos undo the turn
    // that the pixel test below applies.
    for (const double u : {u0, u1})
        for (const double v : {v0, v1}) {
            minX = std::min(minX, u * c + v * s), maxX = std::max(maxX, u * c + v * s);
            minY = std::min(minY, -u * s + v * c), maxY = std::max(maxY, -u * s + v * c);
        }
    // Truncation plus one pixel of margin keeps partly covered edge pixels. With no turn and u
    // from 10 to 20, x runs 9..21, and the centre test then keeps 10..19.
    const int x0 = std::max(0, static_cast<int>(minX) - 1), x1 = std::min(width - 1, static_cast<int>(maxX) + 1);
    const int y0 = std::max(0, static_cast<int>(minY) - 1), y1 = std::min(height - 1, static_cast<int>(maxY) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double X = x + 0.5, Y = y + 0.5;
            const double u = X * c - Y * s, v = X * s + Y * c;
            if (u >= u0 && u <= u1 && v >= v0 && v <= v1)
                At(x, y) = value;
        }
}

void SyntheticPage::Words(double x, double y, double length, double size, double degrees, std::uint8_t value)
{
    const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    const double u = x * c - y * s, v = x * s + y * c;
    // With length 10 and size 2, blocks start at 0, 3 and 6; a block at 9 would end past 10, so
    // the loop stops there.
    for (double along = 0; along + size <= length; along += 1.5 * size)
        FillTurned(u + along, v, u + along + size, v + size, degrees, value);
}

} // namespace scantest
