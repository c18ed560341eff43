#pragma once

#include <cstdint>
#include <vector>

namespace linefinder {

// A point of the page in pixel edges: pixel (x, y) is inside an outline when
// (x + 0.5, y + 0.5) is. Origin at the page's top-left corner, y down; may
// lie past the page's edges.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// An axis-aligned box in inclusive page coordinates: columns left..right,
// rows top..bottom.
struct Box {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

inline bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const Point& a, const Point& b) { return !(a == b); }

inline bool operator==(const Box& a, const Box& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const Box& a, const Box& b) { return !(a == b); }

// A closed outline, its corners in order (the last joins the first).
using Polygon = std::vector<Point>;

// An open run of points, in order (a baseline: left to right).
using Polyline = std::vector<Point>;

} // namespace linefinder
