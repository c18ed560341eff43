/*
 * Builds ink planes for tests, either from rows of text or at random from a seeded generator, and
 * copies a plane or a grey page into a Leptonica image so results can be checked against
 * Leptonica's own. Both copies go through MakePix, which allocates the image and then writes one
 * pixel at a time from a value function of (x, y).
 */
#include "scan/support/Planes.h"

namespace scantest {

scan::InkGrid PlaneFromRows(const std::vector<std::string>& rows)
{
    scan::InkGrid plane;
    plane.height = static_cast<int>(rows.size());
    // The first row sets the width for every row: shorter rows are padded with paper and longer
    // ones are cut.
    plane.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (int x = 0; x < plane.width; ++x)
            plane.ink.push_back(x < static_cast<int>(row.size()) && row[static_cast<std::size_t>(x)] == '#');
    return plane;
}

scan::InkGrid RandomPlane(int w, int h, double p, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::bernoulli_distribution ink(p);
    scan::InkGrid plane;
    plane.width = w;
    plane.height = h;
    for (int i = 0; i < w * h; ++i)
        plane.ink.push_back(ink(random));
    return plane;
}

namespace {

// A Leptonica image of the given depth (1 or 8) with value(x, y) at each pixel.
template <typename Value>
PixPtr MakePix(int width, int height, int depth, Value value)
{
    // pixCreate zeroes the image data, so a 1-bit image needs only its ink bits set and paper is
    // left at 0.
    PixPtr pix(pixCreate(width, height, depth));
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (depth == 1) {
                if (value(x, y))
                    SET_DATA_BIT(data + y * wpl, x);
            } else {
                SET_DATA_BYTE(data + y * wpl, x, value(x, y));
            }
        }
    return pix;
}

} // namespace

PixPtr PixFromPlane(const scan::InkGrid& plane)
{
    return MakePix(plane.width, plane.height, 1, [&](int x, int y) { return plane.Row(y)[x]; });
}

PixPtr PixFromGrey(const scan::GreyView& page)
{
    return MakePix(page.width, page.height, 8, [&](int x, int y) { return page.Row(y)[x]; });
}

} // namespace scantest
